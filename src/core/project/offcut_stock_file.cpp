#include "project/offcut_stock_file.h"

#include "format/unicode.h"
#include "json/from.h"
#include "json/json_out.h"
#include "json/write.h"
#include "model/nesting_settings_json.h"
#include "project/project_writer.h"

namespace vq {

CoreResult<std::string> offcut_stock_text(std::span<const Offcut> stock) {
    json::JsonOut out;
    out.begin_array();
    for (const Offcut& offcut : stock) json::write_value(out, offcut);
    out.end_array();
    if (out.fault()) return std::unexpected(CoreError{CoreError::Invalid{write_fault_message(*out.fault())}});
    return out.take();
}

JsonResult<std::vector<Offcut>> read_offcut_stock_text(std::string_view text) {
    // Notepad opens the file it saves with the UTF-8 byte-order mark, which is
    // no part of the JSON text.
    text = without_byte_order_mark(text);
    return json::from_text<std::vector<Offcut>>(text);
}

}  // namespace vq
