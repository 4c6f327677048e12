// The .dbf header as the engine reads it: checks and layout (see dbf.h for
// the byte map). Used by opening, structure copies and the rewrite of a file.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/clock.h"
#include "table/dbf.h"

inline constexpr unsigned char kDbfEndByte = 0x1A;
inline constexpr unsigned char kDbfDescriptorEnd = 0x0D;

uint16_t get_u16(const unsigned char* p);
uint32_t get_u32(const unsigned char* p);
void put_u16(unsigned char* p, uint16_t v);
void put_u32(unsigned char* p, uint32_t v);

// Builds the field entries from the descriptor bytes that follow the 32-byte
// header (header length - 32 bytes). Descriptors end at the 0Dh terminator or
// at the end of the header. False when the header is impossible: no field, a
// field of width 0, fields that do not fit the record length, a header or
// record length out of range.
bool parse_dbf_fields(const std::array<unsigned char, 32>& header, const std::vector<unsigned char>& descriptors,
                      std::vector<Field>& fields);

// Whole records in a file of that size (a trailing end byte or partial record
// does not count).
int32_t dbf_records_in_size(int64_t size, int header_length, int record_length);

// The date of now into bytes 1-3 (year % 100, month, day).
void stamp_header_date(unsigned char* header, const platform::LocalTime& now);

// The note of a descriptor: bytes 18-31 up to the first NUL, CR or LF.
std::string descriptor_note(const unsigned char* desc);

// The table name of a path: the path up to the first "." of its last part.
std::string table_name_of(std::string_view path);
