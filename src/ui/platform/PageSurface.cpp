/*
 * Draws into a page picture in memory and keeps, for each row, one extent that holds every pixel
 * drawing has changed there, so that Clear and Restore need rewrite only those. Fill, DrawGlyphs,
 * DrawPicture and a partial DrawFrame widen the extents through MarkRow and MarkChanged. A frame
 * drawn under a full-page clip becomes part of the blank page instead (m_framed): Restore puts its
 * black back, and Clear whitens it and drops the flag. Fill, DrawFrame, DrawGlyphs and DrawPicture
 * stay inside the clip from SetClip, while Clear and Restore do not. Every writer takes its
 * pointer from Pixels().
 */
#include "platform/PageSurface.h"

#include "document/FormatRecord.h"

#include <algorithm>
#include <cstring>
#include <sys/mman.h>

namespace quirel {

namespace {

// Glyph coverage a (1 to 254) of colour over the pixel below; per channel (x + x / 256 + 128) / 256
// stands for the division by 255.
inline QRgb Blend(QRgb below, QRgb colour, unsigned a)
{
    // Red and blue share one word: each channel's sum is at most 255 × 255, which fits in 16 bits,
    // so one multiply serves both. Example: a = 128 of white over black gives rb = 0x7F807F80,
    // which the rounding turns into 0x80 per channel, giving 0xFF808080.
    const unsigned ia = 255u - a;
    std::uint32_t rb = (colour & 0xFF00FFu) * a + (below & 0xFF00FFu) * ia;
    std::uint32_t g = (colour & 0x00FF00u) * a + (below & 0x00FF00u) * ia;
    rb = ((rb + ((rb >> 8) & 0xFF00FFu) + 0x800080u) >> 8) & 0xFF00FFu;
    g = ((g + ((g >> 8) & 0x00FF00u) + 0x008000u) >> 8) & 0x00FF00u;
    return 0xFF000000u | rb | g;
}

// A page picture in memory of its own, asked of the system as huge pages where it gives them: its
// 3.5 MB would otherwise come in some 900 separate page faults when it is first cleared, a good
// part of the window's start-up.
QImage NewPageImage()
{
    constexpr std::size_t kHugePage = std::size_t { 2 } << 20;
    constexpr std::size_t kBytes = std::size_t { kPageWidth } * kPageHeight * sizeof(QRgb);
    // Rounded up to whole huge pages, so the 3.5 MB takes two of them and the bytes past the
    // pixels go unused.
    constexpr std::size_t kSize = (kBytes + kHugePage - 1) / kHugePage * kHugePage;
    // Mapped with a huge page's room to spare, so that a start on a huge-page boundary can be kept.
    void* mapped = mmap(nullptr, kSize + kHugePage, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (mapped == MAP_FAILED) return QImage(kPageWidth, kPageHeight, QImage::Format_RGB32);
    const auto address = reinterpret_cast<std::uintptr_t>(mapped);
    // The next 2 MB boundary; the slack before it and everything past start + kSize are given
    // back, leaving exactly the kSize bytes the deleter unmaps.
    const std::uintptr_t start = (address + kHugePage - 1) / kHugePage * kHugePage;
    if (start > address) munmap(mapped, start - address);
    if (const std::uintptr_t end = address + kSize + kHugePage; end > start + kSize)
        munmap(reinterpret_cast<void*>(start + kSize), end - (start + kSize));
    void* pixels = reinterpret_cast<void*>(start);
    madvise(pixels, kSize, MADV_HUGEPAGE);
    // The image draws in the mapping directly and unmaps it through the cleanup function when its
    // pixel data is freed.
    return QImage(
        static_cast<uchar*>(pixels), kPageWidth, kPageHeight, kPageWidth * static_cast<int>(sizeof(QRgb)),
        QImage::Format_RGB32, [](void* data) { munmap(data, kSize); }, pixels);
}

} // namespace

PageSurface::PageSurface()
    : PageSurface(QImage())
{
}

PageSurface::PageSurface(QImage&& image)
    : m_image(std::move(image))
{
    // Any other size or format is replaced, since all drawing assumes kPageWidth × kPageHeight
    // RGB32 pixels.
    if (m_image.width() != kPageWidth || m_image.height() != kPageHeight || m_image.format() != QImage::Format_RGB32)
        m_image = NewPageImage();
    m_pixels = reinterpret_cast<QRgb*>(m_image.bits());
    // White is every byte 0xFF.
    std::memset(m_pixels, 0xFF, static_cast<std::size_t>(m_image.sizeInBytes()));
}

// Each writer calls this first; bits() on a shared image copies it, and drawing through the old
// pointer would change the other holder's picture.
QRgb* PageSurface::Pixels()
{
    // Someone kept a shallow copy of the image: give them their own pixels before we draw.
    if (!m_image.isDetached()) m_pixels = reinterpret_cast<QRgb*>(m_image.bits());
    return m_pixels;
}

// Whitens only what the extents cover, plus the whole frame when it is part of the blank page,
// then resets every extent; this holds only while each non-white pixel off the frame lies inside
// its row's extent.
void PageSurface::Clear()
{
    QRgb* pixels = Pixels();
    for (int y = 0; y < kPageHeight; ++y) {
        RowExtent& row = m_rows[static_cast<std::size_t>(y)];
        QRgb* line = pixels + y * Stride();
        if (m_framed && (y == 0 || y == kPageHeight - 1)) {
            std::fill(line, line + kPageWidth, kWhite);
        } else {
            if (row.begin < row.end) std::fill(line + row.begin, line + row.end, kWhite);
            if (m_framed) {
                line[0] = kWhite;
                line[kPageWidth - 1] = kWhite;
            }
        }
        row = RowExtent {};
    }
    m_framed = false;
}

// A one-pixel black border cut to the clip: top and bottom rows over the clip's width, side
// columns only where the clip reaches the page's edge.
void PageSurface::DrawFrame()
{
    QRgb* pixels = Pixels();
    for (const int y : { 0, kPageHeight - 1 }) {
        if (y >= m_clipY0 && y < m_clipY1)
            std::fill(pixels + y * Stride() + m_clipX0, pixels + y * Stride() + m_clipX1, kBlack);
    }
    const int y0 = std::max(m_clipY0, 1);
    const int y1 = std::min(m_clipY1, kPageHeight - 1);
    for (int y = y0; y < y1; ++y) {
        if (m_clipX0 == 0) pixels[y * Stride()] = kBlack;
        if (m_clipX1 == kPageWidth) pixels[y * Stride() + kPageWidth - 1] = kBlack;
    }
    if (m_clipX0 == 0 && m_clipY0 == 0 && m_clipX1 == kPageWidth && m_clipY1 == kPageHeight) {
        // The frame is part of the blank page now; rows that were touched keep their extents.
        m_framed = true;
    } else if (!m_framed) {
        // Part of a frame is not part of the blank page: its pixels are marked like any drawing.
        MarkChanged(m_clipX0, m_clipY0, m_clipX1, std::min(m_clipY1, 1));
        MarkChanged(m_clipX0, std::max(m_clipY0, kPageHeight - 1), m_clipX1, m_clipY1);
        if (m_clipX0 == 0) MarkChanged(0, y0, 1, y1);
        if (m_clipX1 == kPageWidth) MarkChanged(kPageWidth - 1, y0, kPageWidth, y1);
    }
}

// Puts the blank page back in the area, clamped to the page but not to the clip: white, and the
// frame's black on a framed page.
void PageSurface::Restore(const QRect& area)
{
    const int x0 = std::max(area.left(), 0);
    const int y0 = std::max(area.top(), 0);
    const int x1 = std::min(area.left() + area.width(), kPageWidth);
    const int y1 = std::min(area.top() + area.height(), kPageHeight);
    if (x0 >= x1 || y0 >= y1) return;
    QRgb* pixels = Pixels();
    for (int y = y0; y < y1; ++y) {
        QRgb* line = pixels + y * Stride();
        // A partly covered extent stays as it was: for a row marked 10 to 50, restoring 0 to 60
        // blanks it, while restoring 20 to 60 keeps 10 to 50, so Clear only whitens more than it
        // needs.
        RowExtent& row = m_rows[static_cast<std::size_t>(y)];
        if (m_framed && (y == 0 || y == kPageHeight - 1)) {
            std::fill(line + x0, line + x1, kBlack);
        } else {
            std::fill(line + x0, line + x1, kWhite);
            if (m_framed && x0 == 0) line[0] = kBlack;
            if (m_framed && x1 == kPageWidth) line[kPageWidth - 1] = kBlack;
        }
        // A row given back whole is blank again.
        if (x0 <= row.begin && x1 >= row.end) row = RowExtent {};
    }
}

// Clamped to the page with the far edge never before the near one: left -5 width 20 gives 0 to 15,
// and width -3 gives an empty 0 to 0.
void PageSurface::SetClip(const QRect& clip)
{
    m_clipX0 = std::clamp(clip.left(), 0, kPageWidth);
    m_clipY0 = std::clamp(clip.top(), 0, kPageHeight);
    m_clipX1 = std::clamp(clip.left() + clip.width(), m_clipX0, kPageWidth);
    m_clipY1 = std::clamp(clip.top() + clip.height(), m_clipY0, kPageHeight);
}

// Callers keep y and the span on the page. An empty extent takes the span as it is; otherwise both
// merge into one, so marks 10 to 20 and 100 to 110 give 10 to 110, the gap counted as changed.
void PageSurface::MarkRow(int y, int x0, int x1)
{
    RowExtent& row = m_rows[static_cast<std::size_t>(y)];
    if (row.begin >= row.end) {
        row.begin = static_cast<std::int16_t>(x0);
        row.end = static_cast<std::int16_t>(x1);
    } else {
        row.begin = static_cast<std::int16_t>(std::min<int>(row.begin, x0));
        row.end = static_cast<std::int16_t>(std::max<int>(row.end, x1));
    }
}

void PageSurface::MarkChanged(int x0, int y0, int x1, int y1)
{
    x0 = std::max(x0, 0);
    y0 = std::max(y0, 0);
    x1 = std::min(x1, kPageWidth);
    y1 = std::min(y1, kPageHeight);
    if (x0 >= x1) return;
    for (int y = y0; y < y1; ++y)
        MarkRow(y, x0, x1);
}

void PageSurface::Fill(int x0, int y0, int x1, int y1, QRgb colour)
{
    x0 = std::max(x0, m_clipX0);
    y0 = std::max(y0, m_clipY0);
    x1 = std::min(x1, m_clipX1);
    y1 = std::min(y1, m_clipY1);
    if (x0 >= x1 || y0 >= y1) return;
    QRgb* pixels = Pixels();
    if (colour != kWhite) {
        for (int y = y0; y < y1; ++y) {
            std::fill(pixels + y * Stride() + x0, pixels + y * Stride() + x1, colour);
            MarkRow(y, x0, x1);
        }
        return;
    }
    // White over white changes nothing: only the part that may differ from the blank page, and
    // frame pixels, need writing.
    for (int y = y0; y < y1; ++y) {
        QRgb* line = pixels + y * Stride();
        if (m_framed && (y == 0 || y == kPageHeight - 1)) {
            std::fill(line + x0, line + x1, kWhite);
            MarkRow(y, x0, x1);
            continue;
        }
        // Off the frame, pixels outside the extent are already white, so only the overlap is
        // written and nothing is marked; the extent is not narrowed even when the fill covers it.
        const RowExtent& row = m_rows[static_cast<std::size_t>(y)];
        const int begin = std::max<int>(x0, row.begin);
        const int end = std::min<int>(x1, row.end);
        if (begin < end) std::fill(line + begin, line + end, kWhite);
        if (m_framed) {
            if (x0 == 0) {
                line[0] = kWhite;
                MarkRow(y, 0, 1);
            }
            if (x1 == kPageWidth) {
                line[kPageWidth - 1] = kWhite;
                MarkRow(y, kPageWidth - 1, kPageWidth);
            }
        }
    }
}

// Returns the advance, or a non-positive advance with nothing drawn. The background box is the
// advance wide and the font high from y, glyphs sit on y plus the ascent, and underline and
// strike-out are filled in the text colour after the glyphs.
int PageSurface::DrawText(
    GlyphFont& font, int decorations, int x, int y, std::string_view text, QRgb colour, QRgb background)
{
    const int advance = font.TextAdvance(text);
    if (advance <= 0) return advance;
    Fill(x, y, x + advance, y + font.Height(), background);
    const int baseline = y + font.Ascent();
    DrawGlyphs(font, x, baseline, text, colour, background);
    const int thickness = font.LineThickness();
    if (decorations & kStyleUnderline) {
        const int top = baseline + font.UnderlineTop();
        Fill(x, top, x + advance, top + thickness, colour);
    }
    if (decorations & kStyleStrikeOut) {
        const int top = baseline + font.StrikeTop();
        Fill(x, top, x + advance, top + thickness, colour);
    }
    return advance;
}

// The 256 blends of colour over background, looked up by the pair in a ring of tables. A new pair
// overwrites the slot at m_nextTable, so the reference holds only until enough other pairs are
// asked for; DrawGlyphs uses it within one call.
const PageSurface::BlendTable& PageSurface::TableFor(QRgb colour, QRgb background)
{
    for (const BlendTable& table : m_tables) {
        if (table.colour == colour && table.background == background) return table;
    }
    BlendTable& table = m_tables[m_nextTable];
    m_nextTable = (m_nextTable + 1) % m_tables.size();
    table.colour = colour;
    table.background = background;
    table.values[0] = background;
    for (unsigned a = 1; a < 255; ++a)
        table.values[a] = Blend(background, colour, a);
    table.values[255] = colour;
    return table;
}

// Each byte's glyph is blended at the pen on the baseline; the pen moves by the font's advance
// even for glyphs the clip hides. The box of all ink drawn inside the clip is marked once at the
// end.
void PageSurface::DrawGlyphs(GlyphFont& font, int x, int baseline, std::string_view text, QRgb colour, QRgb background)
{
    QRgb* pixels = Pixels();
    const QRgb* onBackground = TableFor(colour, background).values.data();
    int inkLeft = kPageWidth;
    int inkRight = 0;
    int inkTop = kPageHeight;
    int inkBottom = 0;
    int pen = x;
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        const GlyphFont::Mask& mask = font.GlyphMask(byte);
        const int left = pen + mask.left;
        const int top = baseline + mask.top;
        pen += font.Advance(byte);
        // Only the part of the glyph that lies inside the clip is drawn.
        const int x0 = std::max(left, m_clipX0);
        const int x1 = std::min(left + mask.width, m_clipX1);
        const int y0 = std::max(top, m_clipY0);
        const int y1 = std::min(top + mask.height, m_clipY1);
        if (x0 >= x1 || y0 >= y1) continue;
        inkLeft = std::min(inkLeft, x0);
        inkRight = std::max(inkRight, x1);
        inkTop = std::min(inkTop, y0);
        inkBottom = std::max(inkBottom, y1);
        if (x0 == left && x1 == left + mask.width && y0 == top && y1 == top + mask.height) {
            // The whole glyph is inside the clip: visit only its inked pixels.
            QRgb* origin = pixels + top * Stride() + left;
            // The offsets are added to the glyph's top-left pixel on the page, which is why this
            // path is taken only for a glyph drawn whole.
            const std::int32_t* offsets = font.InkOffsets(mask);
            const std::uint8_t* alphas = font.InkCoverage(mask);
            for (std::uint32_t i = 0; i < mask.inkCount; ++i) {
                QRgb* pixel = origin + offsets[i];
                const unsigned a = alphas[i];
                // A pixel still equal to the background takes the table entry; any other is
                // blended, full coverage writing the colour outright.
                const QRgb below = *pixel;
                *pixel = below == background ? onBackground[a] : (a == 255 ? colour : Blend(below, colour, a));
            }
            continue;
        }
        const int width = x1 - x0;
        // Starts at the clipped corner: a glyph with left -3 clipped at 0 begins 3 bytes into each
        // coverage row, rows stepping by the full mask width.
        const std::uint8_t* coverage = font.Coverage(mask) + (y0 - top) * mask.width + (x0 - left);
        QRgb* line = pixels + y0 * Stride() + x0;
        for (int row = y0; row < y1; ++row, coverage += mask.width, line += Stride()) {
            for (int col = 0; col < width; ++col) {
                const unsigned a = coverage[col];
                if (a == 0) continue;
                const QRgb below = line[col];
                line[col] = below == background ? onBackground[a] : (a == 255 ? colour : Blend(below, colour, a));
            }
        }
    }
    if (inkLeft < inkRight) MarkChanged(inkLeft, inkTop, inkRight, inkBottom);
}

// Copies the runs' pixels as they are, without blending, each cut to the clip, the source moved on
// by what the clip cut from the run's left.
void PageSurface::DrawPicture(const EmoticonPictures::Picture& picture, int x, int y)
{
    QRgb* pixels = Pixels();
    for (const auto& run : picture.runs) {
        const int row = y + run.y;
        if (row < m_clipY0 || row >= m_clipY1) continue;
        const int x0 = std::max(x + run.x, m_clipX0);
        const int x1 = std::min(x + run.x + run.length, m_clipX1);
        if (x0 >= x1) continue;
        const QRgb* source = picture.pixels.data() + run.start + (x0 - x - run.x);
        std::copy(source, source + (x1 - x0), pixels + row * Stride() + x0);
    }
    // Marks the picture's whole box within the clip, gaps between runs included.
    MarkChanged(std::max(x, m_clipX0), std::max(y, m_clipY0), std::min(x + picture.width, m_clipX1),
        std::min(y + picture.height, m_clipY1));
}

} // namespace quirel
