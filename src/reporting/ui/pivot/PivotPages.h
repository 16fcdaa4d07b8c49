#pragma once

#include "reporting/output/WydrukSiatek.h"
#include "reporting/ui/pivot/PivotExport.h"

#include <QFont>

#include <vector>

class QPaintDevice;
class QPainter;

// The printed pages of expanded pivots (print preview and PDF): the column headers with all
// their levels and the row header columns stand on every page; columns that do not fit the
// page's width go on further pages (down, then over), each again with the row headers. A group
// cut by a page break shows its caption again at the top of the next page.
namespace velmo::pivot {

class PivotPages
{
public:
    struct Page
    {
        std::size_t pivot = 0;
        std::size_t band = 0;
        int firstLine = 0, lastLine = -1; // inclusive; none on a page of an empty pivot
    };

    PivotPages(std::vector<ExpandedPivot> pivots, const wydruk::UkladStrony &page,
               const QFont &font, QPaintDevice *device);

    int pageCount() const { return int(m_pages.size()); }
    const std::vector<Page> &pages() const { return m_pages; }
    // The data columns (indexes among the pivot's data columns) of each band of a pivot.
    const std::vector<std::vector<int>> &bands(std::size_t pivot) const
    {
        return m_layouts[pivot].bands;
    }
    int lineHeight() const { return m_lineHeight; }

    void paint(QPainter &p, const std::function<bool()> &newPage,
               const wydruk::UkladWydruku::Naglowek &header,
               const wydruk::UkladWydruku::Stopka &footer) const;

private:
    struct Layout
    {
        std::vector<int> widths; // printed, every column (row header columns first)
        std::vector<std::vector<int>> bands;
    };
    void paintPage(QPainter &p, const Page &page) const;

    std::vector<ExpandedPivot> m_pivots;
    std::vector<Layout> m_layouts;
    std::vector<Page> m_pages;
    wydruk::UkladStrony m_page;
    QFont m_font;
    QPaintDevice *m_device;
    int m_lineHeight = 0;
    int m_padding = 1;
};

} // namespace velmo::pivot
