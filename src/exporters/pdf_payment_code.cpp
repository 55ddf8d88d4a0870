// The QR symbol comes from libqrencode; it is drawn as filled squares, so it stays sharp at
// any zoom and on any printer.
#include "exporters/pdf_payment_code.h"

#include <qrencode.h>

#include <memory>

#include "core/errors.h"

namespace tallyforge::exporters::pdf {
namespace {

struct QrFree {
    void operator()(QRcode* code) const { QRcode_free(code); }
};

constexpr float SIDE = 1.3f * 72.0f;  // the symbol with its quiet zone
constexpr float GAP = 0.25f * 72.0f;  // between the code and the totals
constexpr int QUIET_ZONE = 4;         // modules of white around the symbol
constexpr Rgb INK = rgb_hex(0x102A43);
constexpr Rgb CAPTION = rgb_hex(0x52616B);

// Medium error correction, as the EPC asks, in byte mode: the payload is UTF-8.
std::unique_ptr<QRcode, QrFree> encode(const std::string& payload) {
    std::unique_ptr<QRcode, QrFree> code(
        QRcode_encodeData(static_cast<int>(payload.size()),
                          reinterpret_cast<const unsigned char*>(payload.data()), 0, QR_ECLEVEL_M));
    if (!code) throw UserError("The payment code could not be made.");
    return code;
}

void draw_symbol(Canvas& canvas, const QRcode& code, float left, float top) {
    const int modules = code.width + 2 * QUIET_ZONE;
    const float unit = SIDE / static_cast<float>(modules);
    canvas.fill_rect({left, top - SIDE, SIDE, SIDE}, WHITE);
    for (int y = 0; y < code.width; ++y) {
        // One rectangle per run of dark modules in a row.
        for (int x = 0; x < code.width;) {
            if (!(code.data[y * code.width + x] & 1)) {
                ++x;
                continue;
            }
            int end = x;
            while (end < code.width && (code.data[y * code.width + end] & 1)) ++end;
            canvas.fill_rect({left + static_cast<float>(x + QUIET_ZONE) * unit,
                              top - static_cast<float>(y + QUIET_ZONE + 1) * unit,
                              static_cast<float>(end - x) * unit, unit},
                             INK);
            x = end;
        }
    }
}

}  // namespace

void add_totals_with_code(PdfDocument& doc, PageFlow& flow, Table& totals, const PaymentCode& code,
                          const std::string& caption_text) {
    const auto symbol = encode(epc_payload(code));
    Table caption({SIDE});
    caption.add_row({caption_text});
    caption.style(whole_table(), [](CellStyle& s) {
        s.align = Align::center;
        s.font_size = 8;
        s.leading = 10;
        s.text_color = CAPTION;
        s.padding = {0, 0, 2, 0};
    });
    caption.prepare(doc);
    totals.prepare(doc);
    float totals_height = 0;
    for (int row = 0; row < totals.row_count(); ++row) totals_height += totals.row_height(row);
    const float caption_height = caption.row_height(0);
    Canvas& canvas = flow.canvas_with_room(std::max(totals_height, SIDE + caption_height));
    const float top = flow.cursor();
    const float left = flow.left() + flow.usable_width() - totals.width() - GAP - SIDE;
    draw_symbol(canvas, *symbol, left, top);
    if (auto portion = caption.next_portion(caption_height, caption_height))
        caption.draw(canvas, *portion, left, top - SIDE);
    doc.check("drawing the payment code");
    flow.add_table(totals);
    // Below whichever of the two reaches lower.
    flow.add_spacer(std::max(0.0f, SIDE + caption_height - totals_height));
}

}  // namespace tallyforge::exporters::pdf
