// Starting programs: another program of the system in place of the running
// one, and an outside command run to its end.
//
// Programs are named as DOS named them ("ORDERS.EXE", "orders"): the name is
// mapped to the host's (its last path part, ".exe" dropped, case ignored)
// and searched in the running program's own directory, then along PATH
// (absolute entries only: never the working directory with its data).
// Arguments always go as an argument vector; no shell ever sees them.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace platform {

// The running program's own executable and its directory (host paths); ""
// when the system cannot tell.
std::string own_program_path();
std::string own_program_directory();

// The host path of the program a DOS name stands for, searched as above in
// own_dir (usually own_program_directory()) and then in the PATH text; ""
// when there is none.
std::string find_program(std::string_view dos_name, const std::string& own_dir, std::string_view path_list);
// find_program in the running program's directory and the process's PATH.
std::string find_program(std::string_view dos_name);

// Replaces the running program by the program at host_path with argv
// (argv[0] included). Every output stream is flushed and the terminal given
// back first; it returns only when the start failed, with the terminal taken
// again, giving the DOS error number.
int exec_program(const std::string& host_path, const std::vector<std::string>& argv);

// Runs the program at host_path with argv and waits for its end; the
// terminal is the program's meanwhile. Returns 0 with its exit code in status
// (128 + signal number when a signal ended it), or the DOS error number when
// it could not be started.
int run_program(const std::string& host_path, const std::vector<std::string>& argv, int& status);

// Runs the program at host_path with argv and waits for its end while this
// program keeps the terminal and its screen: the program reads nothing
// (standard input is empty) and what it writes on its standard output and
// error comes back in output. A termination signal meanwhile is only noted
// (termination_requested()); the wait goes on to the program's end. Returns
// as run_program does.
int run_program_quietly(const std::string& host_path, const std::vector<std::string>& argv, int& status,
                        std::string& output);

}  // namespace platform
