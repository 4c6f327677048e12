// The kit's form descriptions: kit/forms/<name>.opf in UTF-8 become
// form/<name>.opf of the working directory in CP866 with CR LF line ends.
// The statement separator of trigger texts, byte F6h, is written in the kit
// as the letter "Ў", which is that byte in CP866. A T-line keeps its trailing
// blanks through its last "@", which the form reader removes.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

// out := the CP866 form of a kit description, every line ended by CR LF.
// False, with error naming the line, when a character has no CP866 form or
// the bytes are not UTF-8.
bool convert_form_text(std::string_view utf8, std::string& out, std::string& error);

// Converts every kit/forms/*.opf into work/form/ (file names in lower case),
// and each source of kit/pages/names.txt under the names it lists.
// No kit/forms folder: nothing to do. False (the reason on stderr) on a
// failure.
bool build_forms(const std::filesystem::path& kit, const std::filesystem::path& work);
