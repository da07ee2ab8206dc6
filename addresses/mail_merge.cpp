/*
 * Exports the address file as semicolon-separated text for mail merge, a header line followed by
 * one line for each record. writeMailMergeFile() first collects all records, then has
 * mailMergeContents() build the whole text, and writes it last. The field bytes go out in cp1252
 * as stored, without conversion to UTF-8.
 */
#include "addresses/mail_merge.h"

#include "addresses/address_file.h"
#include "store/data_files.h"
#include "store/files.h"
#include "store/posix_file.h"

namespace addresses {

namespace {

// The seven names are tied by position to the fields in mailMergeLine(): vorname takes addition1
// and zusatz takes addition2. A change to one needs the same change in the other.
constexpr std::string_view kHeader = "anrede;name;vorname;zusatz;plz;ort;strasse";
constexpr std::string_view kLineEnd = "\r\n";

// A field that holds the separator, a quote or a line break would shift or swallow the columns
// after it: it goes in double quotes with its quotes doubled. Any other field stays as it is.
void appendField(std::string& line, std::string_view field)
{
    if (field.find_first_of(";\"\r\n") == std::string_view::npos) {
        line += field;
        return;
    }
    line += '"';
    // For example, Bau "Nord"; Süd becomes "Bau ""Nord""; Süd".
    for (const char c : field) {
        if (c == '"')
            line += '"';
        line += c;
    }
    line += '"';
}

}  // namespace

std::string mailMergeLine(const AddressRecord& r)
{
    std::string line;
    for (const std::string_view field : {r.salutation.bytes(), r.name.bytes(), r.addition1.bytes(),
                                         r.addition2.bytes(), r.postcode.bytes(), r.town.bytes()}) {
        appendField(line, field);
        line += ';';
    }
    // The street is added outside the loop because no separator follows the last column; a line
    // thus has six separators, like the header.
    appendField(line, r.street.bytes());
    line += kLineEnd;
    return line;
}

std::string mailMergeContents(const std::vector<AddressRecord>& records)
{
    std::string contents(kHeader);
    contents += kLineEnd;
    for (const AddressRecord& record : records)
        contents += mailMergeLine(record);
    return contents;
}

store::Result<std::size_t> writeMailMergeFile(const std::filesystem::path& programDir)
{
    std::vector<AddressRecord> records;
    const store::Err read = AddressFile(programDir).scan([&](std::size_t, const AddressRecord& record) {
        records.push_back(record);
        return true;
    });
    // Returning here, before any output is started, leaves an existing merge file as it was when
    // the addresses cannot be read.
    if (read != store::Err::Ok)
        return read;
    const std::string contents = mailMergeContents(records);
    const store::Err written = store::writeViaTemp(store::resolveNoCase(programDir, store::kMailMergeFileName),
                                                   [&](store::BufferedWriter& out) {
                                                       return out.put(contents) ? store::Err::Ok
                                                                                : store::Err::WriteFailed;
                                                   });
    if (written != store::Err::Ok)
        return written;
    // Counts records without the header, so an empty address file gives 0 although a file was
    // written.
    return records.size();
}

}  // namespace addresses
