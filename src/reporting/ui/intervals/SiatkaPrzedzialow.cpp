/*
 * Shows interval lines as a three-column table whose cells a delegate paints straight from the
 * line list. UstawLinie hands the borrowed list to the model, measures the middle column's
 * segments, resets the model and then sets row heights and column widths. At paint time the
 * delegate asks the model for the line's kind, for the cell's text and colours, and for the
 * segment advances at the current column width. Model, delegate and view share that one list
 * pointer, so the list has to live as long as it is on display.
 */
#include "reporting/ui/intervals/SiatkaPrzedzialow.h"

#include "core/RoboczeBitmapy.h"
#include "core/RoboczeLiczby.h"

#include <QAbstractTableModel>
#include <QFontMetrics>
#include <QHeaderView>
#include <QLinearGradient>
#include <QPainter>
#include <QStyledItemDelegate>

#include <cstdlib>

using namespace EV_RPrzedz;

class TModelLiniiPrzedzialow : public QAbstractTableModel
{
public:
    using QAbstractTableModel::QAbstractTableModel;
    const ListaLinii *Linie = nullptr;
    bool JedenPojazd = true;

    int rowCount(const QModelIndex &parent = {}) const override
    {
        // A valid parent means that Qt asks for the children of a cell; answering 0 keeps the
        // table flat. Without a list the table is empty.
        return parent.isValid() || !Linie ? 0 : int(Linie->size());
    }
    int columnCount(const QModelIndex &parent = {}) const override
    {
        return parent.isValid() ? 0 : 3;
    }
    QVariant data(const QModelIndex &index, int role) const override
    {
        if (!Linie || !index.isValid())
            return {};
        if (role == Qt::DisplayRole)
            return Komorka(index).Tekst;
        return {};
    }
    TKomorkaLinii Komorka(const QModelIndex &index) const
    {
        // TekstKomorki takes the column before the row, the reverse of the order used by
        // QModelIndex.
        return Linie ? TekstKomorki(*Linie, index.column(), index.row(), JedenPojazd)
                     : TKomorkaLinii{};
    }
    // the advances the current lines' segments want (at least the given ones)
    std::vector<int> Przesuniecia;
    // The advance of segment i in a middle column of the width: what it wants while the column
    // has room for every wish, else the given advance plus its share of the room there is.
    int Przesuniecie(int i, int szerokosc) const
    {
        const int dana = PrzesuniecieKawalka(i);
        // A segment that was not measured, as when no list is set, keeps its given advance.
        if (i < 0 || i >= int(Przesuniecia.size()))
            return dana;
        int dane = 0, nadmiar = 0;
        for (int j = 0; j < int(Przesuniecia.size()); ++j) {
            dane += PrzesuniecieKawalka(j);
            nadmiar += Przesuniecia[std::size_t(j)] - PrzesuniecieKawalka(j);
        }
        const int miejsce = szerokosc - dane;
        // The given advances stay when no segment wants more, and also when the column is too
        // narrow even for them.
        if (nadmiar <= 0 || miejsce <= 0)
            return dana;
        const int chce = Przesuniecia[std::size_t(i)];
        if (nadmiar <= miejsce)
            return chce;
        // With given advances 100 and 100, wishes 130 and 170 and a width of 250, the room is 50
        // and the excess 100, so the segments get 115 and 135. The division rounds down, so the
        // sum does not pass the width, and the 64-bit product cannot overflow.
        return dana + int(std::int64_t(chce - dana) * miejsce / nadmiar);
    }
    const TLiniaPrzedzialu *Linia(int row) const
    {
        return Linie && row >= 0 && row < int(Linie->size()) ? &(*Linie)[std::size_t(row)]
                                                             : nullptr;
    }
    // Makes the view ask again for its rows. UstawLinie calls it after swapping the list and
    // before setting row heights, because the row header has to know the new rows before they can
    // be sized.
    void Przeladuj()
    {
        beginResetModel();
        endResetModel();
    }
};

namespace {

void gradientPionowy(QPainter &p, const QRect &r, velmo::TColor gora, velmo::TColor dol)
{
    QLinearGradient g(r.topLeft(), r.bottomLeft());
    g.setColorAt(0, velmo::toQColor(gora));
    g.setColorAt(1, velmo::toQColor(dol));
    p.fillRect(r, g);
}

void gradientPoziomy(QPainter &p, const QRect &r, velmo::TColor lewy, velmo::TColor prawy)
{
    QLinearGradient g(r.topLeft(), r.topRight());
    g.setColorAt(0, velmo::toQColor(lewy));
    g.setColorAt(1, velmo::toQColor(prawy));
    p.fillRect(r, g);
}

// Draws the whole cell itself, without the style's background or selection. It keeps a reference
// to the model; both are children of the view.
class TRysowanieLinii : public QStyledItemDelegate
{
public:
    TRysowanieLinii(const TModelLiniiPrzedzialow &model, QObject *parent)
        : QStyledItemDelegate(parent)
        , m_model(model)
    {}

    void paint(QPainter *p, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override
    {
        const TLiniaPrzedzialu *l = m_model.Linia(index.row());
        const QRect r = option.rect;
        p->save();
        p->setClipRect(r);
        // Checked before the definition's colour is read below; a line without its row or
        // definition shows a plain "error" cell instead.
        if (!l || !l->Wiersz || !l->Wiersz->Definicja) {
            p->fillRect(r, Qt::white);
            p->setPen(Qt::black);
            p->drawText(r.adjusted(1, 1, 0, 0), Qt::AlignLeft | Qt::AlignTop,
                        QStringLiteral("error"));
            p->restore();
            return;
        }
        const TKomorkaLinii k = m_model.Komorka(index);
        const velmo::TColor kt = l->Wiersz->Definicja->KT;
        const velmo::TColor kt80 = Robocze::SkalujKolor(kt, 80);
        QFont font = option.font;
        // the height the size gives at 96 dots per inch, whatever the screen's density
        font.setPixelSize(std::abs(Robocze::WysokoscCzcionki(k.Rozmiar)));
        font.setBold(l->Rodzaj == kNaglowek);
        p->setFont(font);
        p->setPen(velmo::toQColor(k.Kolor));
        switch (l->Rodzaj) {
        case kNaglowek:
            gradientPionowy(*p, r, kt80, kt);
            p->drawText(r, Qt::AlignCenter, k.Tekst);
            break;
        case kSeparator:
            p->fillRect(r, velmo::toQColor(k.Tlo));
            gradientPionowy(*p, QRect(r.left(), r.top(), r.width(), 3), kt80, kt);
            break;
        default: {
            p->fillRect(r, velmo::toQColor(k.Tlo));
            if (index.column() == 0)
                gradientPoziomy(*p, QRect(r.left(), r.top(), 3, r.height()), kt80, kt);
            else if (index.column() == 2)
                gradientPoziomy(*p, QRect(r.right() - 2, r.top(), 3, r.height()), kt80, kt);
            const QRect tekst = r.adjusted(1, 1, 0, 0);
            if (index.column() == 1 && (l->Rodzaj == kCzasy || l->Rodzaj == kDystans)) {
                // the segments at "|", each in its own place, so that the headings of kind 2
                // stand above the values of kind 3
                int x = tekst.left();
                const QStringList kawalki = k.Tekst.split(u'|');
                for (int i = 0; i < kawalki.size(); ++i) {
                    // a segment longer than its place is cut short rather than written over
                    // the next one
                    const int w = i + 1 < kawalki.size() ? m_model.Przesuniecie(i, r.width()) - 2
                                                         : r.right() - x;
                    // The split removed the bar, so it is put back in front of the segment, just
                    // as the measuring in PrzesunieciaKawalkow does. A width below zero, possible
                    // in a narrow column, becomes 0.
                    const QString kawalek = p->fontMetrics().elidedText(
                            QStringLiteral("| ") + kawalki[i], Qt::ElideRight, std::max(w, 0));
                    p->drawText(QRect(x, tekst.top(), std::max(w, 0), tekst.height()),
                                Qt::AlignLeft | Qt::AlignTop, kawalek);
                    // The step is the full advance, while the text was given 2 pixels less, which
                    // leaves a gap before the next bar.
                    x += m_model.Przesuniecie(i, r.width());
                }
            } else {
                p->drawText(tekst, Qt::AlignLeft | Qt::AlignTop, k.Tekst);
            }
            break;
        }
        }
        p->restore();
    }

private:
    const TModelLiniiPrzedzialow &m_model;
};

} // namespace

TSiatkaPrzedzialow::TSiatkaPrzedzialow(QWidget *parent)
    : QTableView(parent)
    , m_model(new TModelLiniiPrzedzialow(this))
{
    setObjectName(QStringLiteral("Ekran"));
    setModel(m_model);
    setItemDelegate(new TRysowanieLinii(*m_model, this));
    horizontalHeader()->hide();
    verticalHeader()->hide();
    // Fixed sections keep the heights that UstawLinie sets; neither the contents nor the user's
    // mouse change them.
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // the style's minimum row height is above the 16 pixels of the detail lines
    verticalHeader()->setMinimumSectionSize(1);
    setShowGrid(false);
    setSelectionMode(QAbstractItemView::NoSelection);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    setFocusPolicy(Qt::StrongFocus);
}

TSiatkaPrzedzialow::~TSiatkaPrzedzialow()
{
    // Detaches the model while the table is still whole; as a child object it is freed later by
    // the base class.
    setModel(nullptr);
}

void TSiatkaPrzedzialow::UstawLinie(const ListaLinii *linie, bool jedenPojazd)
{
    m_model->Linie = linie;
    m_model->JedenPojazd = jedenPojazd;
    m_model->Przesuniecia
            = linie ? PrzesunieciaKawalkow(*linie, jedenPojazd, font()) : std::vector<int>{};
    // The advances are stored before the reset, so the repaint that follows already uses those of
    // the new list.
    m_model->Przeladuj();
    if (linie)
        for (int i = 0; i < int(linie->size()); ++i)
            setRowHeight(i, WysokoscLinii((*linie)[std::size_t(i)].Rodzaj));
    UlozKolumny();
    viewport()->update();
}

std::vector<int> TSiatkaPrzedzialow::PrzesunieciaKawalkow(const ListaLinii &linie, bool jedenPojazd,
                                                          const QFont &czcionka)
{
    // the given advances were laid out for a narrower font than this system's: a segment is as
    // wide as its widest text where that is more, the same for the headings and the values, so
    // that they still stand above each other and no value is cut short
    QFont f = czcionka;
    f.setPixelSize(std::abs(Robocze::WysokoscCzcionki(8)));
    const QFontMetrics fm(f);
    std::vector<int> out;
    for (int i = 0; i < int(linie.size()); ++i) {
        const std::int32_t rodzaj = linie[std::size_t(i)].Rodzaj;
        if (rodzaj != kCzasy && rodzaj != kDystans)
            continue;
        QString tekst;
        // A line whose text cannot be made is left out of the measuring, and the remaining lines
        // still count.
        try {
            tekst = TekstKomorki(linie, 1, i, jedenPojazd).Tekst;
        } catch (const std::exception &) {
            continue;
        }
        const QStringList kawalki = tekst.split(u'|');
        // The last segment is not measured, since it takes the rest of the column: "a|b|c" yields
        // two advances.
        for (int j = 0; j + 1 < kawalki.size(); ++j) {
            // The result grows to the line with the most segments. Starting from the given advance
            // means that a wish is not smaller than it, which the sharing in the model relies on.
            if (j >= int(out.size()))
                out.push_back(PrzesuniecieKawalka(j));
            // A text 50 pixels wide asks for 58; painting holds back 2, so it gets 56 and is not
            // elided.
            const int potrzeba = fm.horizontalAdvance(QStringLiteral("| ") + kawalki[j]) + 8;
            out[std::size_t(j)] = std::max(out[std::size_t(j)], potrzeba);
        }
    }
    return out;
}

int TSiatkaPrzedzialow::Przesuniecie(int i) const
{
    return m_model->Przesuniecie(i, columnWidth(1));
}

const ListaLinii *TSiatkaPrzedzialow::Linie() const
{
    return m_model->Linie;
}

bool TSiatkaPrzedzialow::JedenPojazd() const
{
    return m_model->JedenPojazd;
}

void TSiatkaPrzedzialow::UlozKolumny()
{
    setColumnWidth(0, 150);
    setColumnWidth(2, 150);
    // The two side columns take 300 and 40 stay free: a grid 1000 wide gives 660, and one under
    // 340 gives 0 instead of a negative width.
    setColumnWidth(1, std::max(0, width() - 300 - 40));
}

void TSiatkaPrzedzialow::resizeEvent(QResizeEvent *event)
{
    QTableView::resizeEvent(event);
    UlozKolumny();
}
