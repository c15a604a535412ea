#pragma once
// CSV files read back by Python's own `csv` module (the system's
// /usr/bin/python3): each record comes back as its cells, so that the tests
// compare what a spreadsheet-minded reader sees with what was written.

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "export/pdf/pdf_readers.h"

namespace vq::python_csv {

using Records = std::vector<std::vector<std::string>>;

// Cells end with the unit separator, records with the record separator, so
// that cells holding line breaks, tabs or quotes come back unchanged.
inline constexpr std::string_view reader_script =
    "import csv, sys\n"
    "path, encoding, delimiter = sys.argv[1:4]\n"
    "out = []\n"
    "with open(path, encoding=encoding, newline='') as f:\n"
    "    for row in csv.reader(f, delimiter=delimiter, strict=True):\n"
    "        out.append(''.join(cell + '\\x1f' for cell in row) + '\\x1e')\n"
    "sys.stdout.buffer.write(''.join(out).encode('utf-8'))\n";

// The records of the file as Python reads it with that encoding
// ("utf-8-sig", "cp1252", "utf-8") and delimiter; a failure of the reader
// fails the test that asked.
inline Records read_with_python(const std::string& bytes, std::string_view encoding, std::string_view delimiter) {
    EXPECT_TRUE(pdf_readers::reader_available("python3"));
    const auto script = pdf_readers::write_scratch("read_csv.py", std::string(reader_script));
    const auto file = pdf_readers::write_scratch("file.csv", bytes);
    const pdf_readers::ReaderRun run =
        pdf_readers::run_reader("python3", {script.string(), file.string(), std::string(encoding), std::string(delimiter)});
    EXPECT_EQ(run.status, 0) << run.output;
    Records records;
    std::vector<std::string> record;
    std::string cell;
    for (const char c : run.output) {
        if (c == '\x1f') {
            record.push_back(std::move(cell));
            cell.clear();
        } else if (c == '\x1e') {
            records.push_back(std::move(record));
            record.clear();
        } else {
            cell += c;
        }
    }
    return records;
}

}  // namespace vq::python_csv
