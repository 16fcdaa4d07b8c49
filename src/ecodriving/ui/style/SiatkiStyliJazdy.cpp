/*
 * Draws the report's two tables and links them to the column logic in m_kolumny. Both models pull
 * their cells from m_kolumny through a function in which row 0 is the header, and the header and
 * delegate classes paint whatever colours, sizes and texts that function supplies. UstawDane only
 * passes the rows on; Wypelnij, UlozKolumny or Wyczysc must follow to give the models their new
 * row and column counts. User actions such as moving a column, sorting or choosing columns change
 * m_kolumny first, and the views are then brought into line. Dialogs, the map and the PDF writer
 * are reached through replaceable functions.
 */
#include "ecodriving/ui/style/SiatkiStyliJazdy.h"

#include "core/Oglowny.h"
#include "core/OglownyPomoce.h"
#include "core/PomoceVL.h"
#include "core/RoboczeBitmapy.h"
#include "platform/ProgramFolder.h"
#include "reporting/common/RaportMapy.h"
#include "reporting/output/DrukPDF.h"
#include "reporting/output/FunkcjaKomorki.h"
#include "reporting/output/PomoceEVSiatki.h"
#include "reporting/ui/output/WyborWyswKolumn.h"

#include <QPainter>
#include <QSignalBlocker>
#include <QStyledItemDelegate>

namespace {

// The details header is the taller one because its captions are split into as many as four lines;
// the summary's captions stay on one.
constexpr int kWysokoscNaglowkaSJ = 50;
constexpr int kWysokoscNaglowkaPods = 24;
constexpr int kWysokoscWierszaSJ = 20;
constexpr int kWysokoscWierszaPods = 20;
constexpr int kRozmiarDanychSJ = 10; // the font size of the grids' data rows
constexpr int kSzerokoscEtykiet = 230;

velmo::TColor sjKolorZ(const QVariant &v, velmo::TColor inny)
{
    // A cell without a colour gives an invalid variant, which does not convert, and the caller's
    // fallback is used.
    return v.canConvert<QColor>() ? velmo::fromQColor(v.value<QColor>()) : inny;
}

bool sjTytulyPogrubione()
{
    // Finds the setting by letting the program's own function work on a plain font and looking at
    // the result. The width fitting thus assumes the same weight that paintSection uses.
    QFont f;
    f.setBold(false);
    glowny::PogrubCzcionkeSiatki(f);
    return f.bold();
}

// How the program aligns grid texts: 1 left, 2 centred, 3 right.
int sjWyrownanie()
{
    // Without the program's main object the texts are aligned to the left.
    return oglowny ? oglowny->OpcjeZaaw.Just() : 1;
}

// Paints the cells of both grids from the cell function's colours: the details grid's texts
// vertically centred with the program's alignment; the summary grid's texts 2 pixels from the
// cell's left and top edge, its label column on the headers' gradient.
class TDelegatStyliJazdy : public QStyledItemDelegate
{
public:
    TDelegatStyliJazdy(bool podsumowanie, QObject *parent)
        : QStyledItemDelegate(parent)
        , m_podsumowanie(podsumowanie)
    {}

    // Draws the whole cell itself without calling the base class, so the style's own selection and
    // focus marks do not appear.
    void paint(QPainter *p, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override
    {
        velmo::TColor tlo = sjKolorZ(index.data(Qt::BackgroundRole), velmo::kKolorBialy);
        const velmo::TColor napis = sjKolorZ(index.data(Qt::ForegroundRole), velmo::kKolorCzarny);
        // a selected cell keeps its colours, darkened
        if (option.state & QStyle::State_Selected)
            tlo = Robocze::SkalujKolor(tlo, 85);
        const QRect r = option.rect;
        p->save();
        // The gradient starts from the colour already darkened for a selection: a channel of 200
        // becomes about 170 when selected, and the gradient then runs from about 119 to 170.
        if (m_podsumowanie && index.column() == 0)
            PomoceVL::RysujGradient(*p, r, Robocze::SkalujKolor(tlo, 70), tlo,
                                    PomoceVL::GradientOdGory);
        else
            p->fillRect(r, velmo::toQColor(tlo));
        const QVariant f = index.data(Qt::FontRole);
        // The model's font has priority; the view's font serves cells that give none.
        p->setFont(f.canConvert<QFont>() ? f.value<QFont>() : option.font);
        p->setPen(velmo::toQColor(napis));
        const QString tekst = index.data(Qt::DisplayRole).toString();
        if (m_podsumowanie)
            p->drawText(r.adjusted(2, 2, 0, 0), Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine,
                        tekst);
        else
            PomoceEV::RysujTekstKomorki(*p, r, tekst, sjWyrownanie());
        p->restore();
    }

private:
    bool m_podsumowanie;
};

QTableView *sjNowaSiatka(QWidget *rodzic, const char *nazwa, QHeaderView *naglowek, int wiersz)
{
    auto *t = new QTableView(rodzic);
    t->setObjectName(QString::fromLatin1(nazwa));
    // The view takes ownership of the header here, which is why the callers can create it without
    // a parent.
    t->setHorizontalHeader(naglowek);
    t->verticalHeader()->hide();
    t->verticalHeader()->setDefaultSectionSize(wiersz);
    t->verticalHeader()->setMinimumSectionSize(12);
    t->setSelectionBehavior(QAbstractItemView::SelectRows);
    t->setSelectionMode(QAbstractItemView::SingleSelection);
    t->setEditTriggers(QAbstractItemView::NoEditTriggers);
    t->setWordWrap(false);
    t->setShowGrid(true);
    return t;
}

} // namespace

// --- the header ----------------------------------------------------------------------------------

TNaglowekStyliJazdy::TNaglowekStyliJazdy(QWidget *parent, bool odLewej, int wysokosc)
    : QHeaderView(Qt::Horizontal, parent)
    , m_odLewej(odLewej)
    , m_wysokosc(wysokosc)
{
    setSectionsClickable(false);
    setHighlightSections(false);
    setSectionResizeMode(QHeaderView::Interactive);
    setMinimumSectionSize(12);
}

QSize TNaglowekStyliJazdy::sizeHint() const
{
    QSize s = QHeaderView::sizeHint();
    // The height is fixed by the constructor's argument and does not follow the font or the
    // captions; the width stays the base class's.
    s.setHeight(m_wysokosc);
    return s;
}

void TNaglowekStyliJazdy::paintSection(QPainter *painter, const QRect &rect,
                                       int logicalIndex) const
{
    // The header is created and attached before its view gets a model, so painting has to cope
    // with having none.
    if (!model())
        return;
    painter->save();
    const velmo::TColor kolor
            = sjKolorZ(model()->headerData(logicalIndex, Qt::Horizontal, Qt::BackgroundRole),
                       KolumnySJ::kNaglowekA);
    PomoceVL::RysujGradient(*painter, rect, Robocze::SkalujKolor(kolor, 70), kolor,
                            PomoceVL::GradientOdGory);
    // a thin darker line between the headings, where the grid lines run below them
    painter->setPen(velmo::toQColor(Robocze::SkalujKolor(kolor, 60)));
    painter->drawLine(rect.topRight(), rect.bottomRight());
    const QVariant rozmiar
            = model()->headerData(logicalIndex, Qt::Horizontal, velmo::grid::FontSizeRole);
    // A heading without a size of its own is written at 8. Boldness is applied afterwards, on the
    // finished font.
    QFont f = PomoceEV::CzcionkaRozmiaru(font(), rozmiar.isValid() ? rozmiar.toInt() : 8, false);
    glowny::PogrubCzcionkeSiatki(f);
    painter->setFont(f);
    painter->setPen(Qt::white);
    // the grid models hand their captions over with line breaks in place of "|"
    QString tekst = model()->headerData(logicalIndex, Qt::Horizontal, Qt::DisplayRole).toString();
    tekst.replace(u'\n', u'|');
    // The summary header draws its caption unsplit on one line; the details header breaks it at
    // "|" and spreads the parts over the height.
    if (m_odLewej) {
        painter->drawText(rect.adjusted(2, 2, 0, 0),
                          Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, tekst);
    } else {
        std::array<QString, 4> czesci;
        const int n = PomoceEV::PodzielNaCzteryLinie(tekst, czesci);
        PomoceEV::RysujNaglowekKomorki(*painter, rect, czesci, n);
    }
    painter->restore();
}

// --- the grids -----------------------------------------------------------------------------------

TSiatkiStyliJazdy::TSiatkiStyliJazdy(QWidget *rodzic)
    : QObject(rodzic)
{
    m_naglowekSJ = new TNaglowekStyliJazdy(nullptr, false, kWysokoscNaglowkaSJ);
    // Only the details columns can be dragged. The summary has a fixed label column and a value
    // column.
    m_naglowekSJ->setSectionsMovable(true);
    m_ekranSJ = sjNowaSiatka(rodzic, "EkranSJ", m_naglowekSJ, kWysokoscWierszaSJ);
    m_modelSJ = new velmo::grid::TModelFunkcjiKomorek(m_ekranSJ);
    m_ekranSJ->setModel(m_modelSJ);
    m_ekranSJ->setItemDelegate(new TDelegatStyliJazdy(false, m_ekranSJ));

    auto *naglowekPods = new TNaglowekStyliJazdy(nullptr, true, kWysokoscNaglowkaPods);
    // The value column fills whatever the fixed label column leaves free.
    naglowekPods->setStretchLastSection(true);
    m_ekranPods = sjNowaSiatka(rodzic, "EkranPods", naglowekPods, kWysokoscWierszaPods);
    m_modelPods = new velmo::grid::TModelFunkcjiKomorek(m_ekranPods);
    m_ekranPods->setModel(m_modelPods);
    m_ekranPods->setItemDelegate(new TDelegatStyliJazdy(true, m_ekranPods));
    // Replaces the whole-row selection set by sjNowaSiatka, so a click here marks a single cell.
    m_ekranPods->setSelectionBehavior(QAbstractItemView::SelectItems);

    connect(m_naglowekSJ, &QHeaderView::sectionMoved, this, [this](int, int z, int na) {
        // the order is the report's own: the view's move is taken back and the columns shown
        // again in the new order
        const QSignalBlocker b(m_naglowekSJ);
        // For a drag from 2 to 5 the section goes back from 5 to 2, and then m_kolumny makes the
        // same move. Screen and model columns therefore keep the same numbers, which the sorting
        // and the width fitting rely on. With signals left on, the move back would enter this
        // handler again.
        m_naglowekSJ->moveSection(na, z);
        przesunieto(z, na);
    });
    connect(m_naglowekSJ, &QHeaderView::sectionDoubleClicked, this,
            [this](int kolumna) { DwuklikNaglowka(kolumna); });
    // View rows count from 0, while in m_kolumny row 0 is the header and data start at 1.
    connect(m_ekranSJ, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex &i) {
        if (i.isValid())
            DwuklikWiersza(i.row() + 1);
    });

    PokazDialog = [](QDialog &d) { return d.exec(); };
    PokazJazde = [this](const TRekRpEVStylJazdy &jazda) {
        TORaportMapy wlasne;
        // Uses the program's shared map request when there is one; otherwise a local one serves
        // for this call.
        TORaportMapy &m = ORaportMapy ? *ORaportMapy : wlasne;
        m.IdTrasy = -1;
        m.IdPojazdu = jazda.Pojazd;
        // The ride is passed on as its vehicle and its start and end times, with no route id.
        m.UstawOkres(jazda.Jazda.Start, jazda.Jazda.Koniec);
        m.PrzekazDoMapy();
        m.WyznaczNaMapie(m_ekranSJ);
        m.PokazMape();
    };
    NowyDruk = [] { return std::make_unique<TODrukPDF>(); };

    // Both grids are given their columns while there are still no rows, so they are usable before
    // the first run.
    m_kolumny.UstawWiersze(nullptr);
    pokazSzczegoly();
    pokazPodsumowanie();
}

TSiatkiStyliJazdy::~TSiatkiStyliJazdy() = default;

void TSiatkiStyliJazdy::UstawDane(const TKolumnyStyliJazdy::TWiersze *wiersze,
                                  const TRekRpEVStylJazdy *podsumowanie,
                                  const std::vector<TPozycjaStyluSJ> *style)
{
    // Nothing is redrawn here. The caller keeps ownership, so it must call Wyczysc before freeing
    // the rows.
    m_kolumny.UstawWiersze(wiersze);
    m_kolumny.UstawPodsumowanie(podsumowanie);
    m_kolumny.UstawStyle(style);
}

void TSiatkiStyliJazdy::Wyczysc()
{
    // The pointers are dropped first, so the counts given to the models next are those of an empty
    // report and no cell is asked for from the old rows.
    UstawDane(nullptr, nullptr, nullptr);
    pokazSzczegoly();
    pokazPodsumowanie();
}

void TSiatkiStyliJazdy::Wypelnij()
{
    // Sorting comes first, so that the models are set up with the rows already in their default
    // order.
    m_kolumny.SortujDomyslnie();
    UlozKolumny();
}

void TSiatkiStyliJazdy::UlozKolumny()
{
    // The layout step can change the number of columns, so both models are set up anew; Odswiez
    // would not be enough, as it keeps the counts.
    m_kolumny.UlozKolumny();
    pokazSzczegoly();
    pokazPodsumowanie();
}

void TSiatkiStyliJazdy::Odswiez()
{
    m_modelSJ->Odswiez();
    m_modelPods->Odswiez();
}

void TSiatkiStyliJazdy::pokazSzczegoly()
{
    // The cell function keeps a pointer to the member, not a copy, so it reads the current rows
    // and is valid only while this object lives.
    const TKolumnyStyliJazdy *k = &m_kolumny;
    m_modelSJ->Ustaw(m_kolumny.LiczbaKolumn(), m_kolumny.LiczbaWierszy(),
                     [k](int kolumna, int wiersz, TKomorkaDruku &c) {
                         k->TekstKomorki(kolumna, wiersz, c);
                         // The header row keeps the size chosen by TekstKomorki; only data rows
                         // are set to 10.
                         if (wiersz > 0)
                             c.Rozmiar = kRozmiarDanychSJ;
                     });
    DopasujSzerokosci();
}

void TSiatkiStyliJazdy::pokazPodsumowanie()
{
    const TKolumnyStyliJazdy *k = &m_kolumny;
    // WierszePodsumowania includes the header row, while the model wants data rows: a count of 9
    // gives 8. LiczbaWierszy in the details needs no such step.
    m_modelPods->Ustaw(2, m_kolumny.WierszePodsumowania() - 1,
                       [k](int kolumna, int wiersz, TKomorkaDruku &c) {
                           k->TekstPodsumowania(kolumna, wiersz, c);
                           // Unlike in the details grid, the size applies to the header row as
                           // well.
                           c.Rozmiar = kRozmiarDanychSJ;
                       });
    m_ekranPods->setColumnWidth(0, kSzerokoscEtykiet);
}

void TSiatkiStyliJazdy::DopasujSzerokosci()
{
    PomoceEV::Siatka s;
    s.kolumny = m_modelSJ->LiczbaKolumn();
    // One more than the data rows, so that the captions in row 0 are measured together with the
    // cells.
    s.wiersze = m_modelSJ->LiczbaWierszy() + 1;
    s.szerokosc = m_ekranSJ->viewport()->width();
    s.czcionka = m_ekranSJ->font();
    s.tytulyPogrubione = sjTytulyPogrubione();
    const velmo::grid::TModelFunkcjiKomorek *model = m_modelSJ;
    const std::vector<int> szer = PomoceEV::DopasujSzerokosciKolumn(
            s, -1, [model](int kolumna, int wiersz, QString &tekst, int &rozmiar) {
                // Measures the model's own cells, so text and font size are those that will be
                // painted.
                const TKomorkaDruku c = model->Komorka(kolumna, wiersz);
                tekst = c.Tekst;
                rozmiar = c.Rozmiar;
            });
    for (size_t i = 0; i < szer.size(); ++i)
        m_ekranSJ->setColumnWidth(static_cast<int>(i), szer[i]);
}

void TSiatkiStyliJazdy::przesunieto(int z, int na)
{
    m_kolumny.PrzesunKolumne(z, na);
    m_modelSJ->Odswiez();
    // Widths belong to positions, not to captions. Without a new fit, a moved column would take
    // over the width of the column that stood there before.
    DopasujSzerokosci();
}

bool TSiatkiStyliJazdy::WybierzKolumny()
{
    // The chooser works directly on the list inside m_kolumny, so the list has to be prepared
    // before the window is made.
    m_kolumny.PrzygotujWybor();
    TOWyborWyswKolumn okno(m_ekranSJ->window(), &m_kolumny.Wybor());
    PokazDialog(okno);
    // Runs after cancelling too; the return value alone tells the caller whether OK was pressed.
    UlozKolumny();
    return okno.Wynik == 1;
}

void TSiatkiStyliJazdy::DwuklikNaglowka(int kolumnaEkranu)
{
    const TKolumnyStyliJazdy::TKontekst &k = m_kolumny.Kontekst;
    // Sorting is limited to several vehicles without their rides. With 3 vehicles and
    // SzczegolyWielu off the click goes on; with 1 vehicle, or with the rides shown, it does
    // nothing.
    if (k.LiczbaPojazdow <= 1 || k.SzczegolyWielu)
        return;
    const bool posortowane = m_kolumny.SortujWgKolumny(kolumnaEkranu);
    m_modelSJ->Odswiez();
    // Sent after the refresh, and only if the column could be sorted, so a listener finds the grid
    // in its new order.
    if (posortowane)
        Q_EMIT posortowano();
}

void TSiatkiStyliJazdy::DwuklikWiersza(int wiersz)
{
    const TRekRpEVStylJazdy *w = m_kolumny.Wiersz(wiersz);
    // Headings and summaries have no single ride to show, so they are ignored, as is a row number
    // for which Wiersz gives null.
    if (w && w->Rodzaj == TRekRpEVStylJazdy::kJazda && PokazJazde)
        PokazJazde(*w);
}

WynikEksportu TSiatkiStyliJazdy::EksportujPDF(const QString &tekstPojazdu)
{
    const std::unique_ptr<TODrukPDF> druk = NowyDruk();
    return m_kolumny.EksportujPDF(*druk, tekstPojazdu);
}

WynikEksportu TSiatkiStyliJazdy::WydrukBezposredni(const QString &tekstPojazdu)
{
    const std::unique_ptr<TODrukPDF> druk = NowyDruk();
    // The same document as the PDF export, but with a fixed path in the program's folder, so
    // successive direct prints use one file name.
    return m_kolumny.EksportujPDF(*druk, tekstPojazdu,
                                  velmo::programPath(QStringLiteral("wydruk.pdf")));
}

WynikEksportu TSiatkiStyliJazdy::EksportujCSV(const QString &tekstPojazdu)
{
    // The CSV export also takes a writer from NowyDruk, so a replaced NowyDruk affects all three
    // outputs.
    const std::unique_ptr<TODrukPDF> druk = NowyDruk();
    return m_kolumny.EksportujCSV(*druk, tekstPojazdu);
}
