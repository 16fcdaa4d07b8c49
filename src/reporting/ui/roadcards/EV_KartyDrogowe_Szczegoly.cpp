/*
 * Shows the details of one road card in two read-only grids and writes the same rows to a PDF.
 * PokazKarte has both tables computed into the page's private data, then resets the two models and
 * fits the column widths. The models keep references to those tables and fetch each cell through a
 * function, which the delegate uses for colours and font size. The PDF methods work from the
 * tables already built, so they print the card that PokazKarte showed last.
 */
#include "reporting/ui/roadcards/EV_KartyDrogowe_Szczegoly.h"

#include "core/RoboczeBitmapy.h"
#include "events/CacheDanychB.h"
#include "platform/UiServices.h"
#include "reporting/output/ColumnChoice.h"
#include "reporting/output/DrukPDF_NW.h"
#include "reporting/output/PomoceEVSiatki.h"
#include "reporting/ui/output/WyborWyswKolumn.h"

#include <QAbstractTableModel>
#include <QHeaderView>
#include <QPainter>
#include <QResizeEvent>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QToolButton>

namespace KD = EV_KartyDrogowe;

namespace {

const QString kKdszBladZapisu = QStringLiteral(
        "Błąd zapisu pliku. Upewnij się, że plik o podanej nazwie nie jest używany przez inną "
        "aplikację");
const QString kKdszTytulBledu = QStringLiteral("Błąd zapisu pliku");

using TKdszFunkcja = std::function<void(int kolumna, int wiersz, TKomorkaDruku &k)>;

// One detail table: its rows as texts (copying, tests), drawn by the delegate below through the
// table's cell function.
class TKdszModel : public QAbstractTableModel
{
public:
    // The rows are held by reference, not copied: the owner refills the list in place and then
    // calls Przeladuj.
    TKdszModel(int kolumn, const KD::ListaSzczegolow &wiersze, TKdszFunkcja funkcja,
               QObject *parent)
        : QAbstractTableModel(parent)
        , m_kolumn(kolumn)
        , m_wiersze(wiersze)
        , m_funkcja(std::move(funkcja))
    {}
    int rowCount(const QModelIndex &parent = {}) const override
    {
        // A valid parent means a cell, and cells of a flat table have no children.
        return parent.isValid() ? 0 : int(m_wiersze.size());
    }
    int columnCount(const QModelIndex &parent = {}) const override
    {
        return parent.isValid() ? 0 : m_kolumn;
    }
    QVariant data(const QModelIndex &index, int role) const override
    {
        // Only the text is offered through roles. Colours and font size reach the delegate through
        // Komorka instead.
        if (!index.isValid() || role != Qt::DisplayRole)
            return {};
        return Komorka(index.column(), index.row()).Tekst;
    }
    // Each call starts from a fresh cell and computes it anew, so nothing is cached between
    // paints. The indexes are passed on unchecked.
    TKomorkaDruku Komorka(int kolumna, int wiersz) const
    {
        TKomorkaDruku k;
        m_funkcja(kolumna, wiersz, k);
        return k;
    }
    const TKdszFunkcja &Funkcja() const { return m_funkcja; }
    void Przeladuj()
    {
        // Nothing happens between the two calls because the rows have already been replaced by
        // then. The reset makes the view read the row count again and drop its selection.
        beginResetModel();
        endResetModel();
    }

private:
    int m_kolumn;
    const KD::ListaSzczegolow &m_wiersze;
    TKdszFunkcja m_funkcja;
};

// The cell as its function gives it: filled with its background (darker when selected), the
// text vertically centred, centred horizontally in white headings and 1 pixel from the left
// otherwise.
class TKdszRysowanie : public QStyledItemDelegate
{
public:
    TKdszRysowanie(const TKdszModel &model, QObject *parent)
        : QStyledItemDelegate(parent)
        , m_model(model)
    {}
    void paint(QPainter *p, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override
    {
        // Goes straight to the model given in the constructor and takes only row and column from
        // the index, so the delegate must be set on a view of that same model.
        const TKomorkaDruku k = m_model.Komorka(index.column(), index.row());
        const bool zaznaczona = option.state & QStyle::State_Selected;
        // The view uses one painter for all its cells, so font and pen have to be put back
        // afterwards.
        p->save();
        p->fillRect(option.rect,
                    velmo::toQColor(zaznaczona ? Robocze::SkalujKolor(k.Tlo, 85) : k.Tlo));
        p->setFont(PomoceEV::CzcionkaRozmiaru(option.font, k.Rozmiar, false));
        p->setPen(velmo::toQColor(k.Kolor));
        // The heading is recognised by its white text colour alone, so any cell given white text
        // is centred like one.
        PomoceEV::RysujTekstKomorki(*p, option.rect, k.Tekst,
                                    k.Kolor == velmo::kKolorBialy ? 2 : 1);
        p->restore();
    }

private:
    const TKdszModel &m_model;
};

// Both headers are hidden because the headings are ordinary rows of the table, coloured by the
// cell function.
QTableView *kdszSiatka(const QString &nazwa, QWidget *parent)
{
    auto *v = new QTableView(parent);
    v->setObjectName(nazwa);
    v->horizontalHeader()->hide();
    v->verticalHeader()->hide();
    // Keeps the style's own minimum height from limiting the 18-pixel rows.
    v->verticalHeader()->setMinimumSectionSize(1);
    v->verticalHeader()->setDefaultSectionSize(18);
    v->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    v->setSelectionMode(QAbstractItemView::ContiguousSelection);
    v->setSelectionBehavior(QAbstractItemView::SelectItems);
    v->setEditTriggers(QAbstractItemView::NoEditTriggers);
    v->setWordWrap(false);
    return v;
}

QToolButton *kdszPrzycisk(const QString &nazwa, Qt::ArrowType strzalka, QWidget *parent)
{
    auto *b = new QToolButton(parent);
    b->setObjectName(nazwa);
    b->setArrowType(strzalka);
    // resizeEvent counts on this size: it places the second button 26 + 4 pixels to the right and
    // starts the left grid at 25, just below the 22 pixels of height.
    b->setFixedSize(26, 22);
    return b;
}

} // namespace

// What the page remembers between calls. Karta points to a row owned elsewhere, while Opcje and
// Zrodla are copies kept so that WybierzParametry can build the card again. Pary holds the joined
// rows that the PDF cell function reads.
struct TStronaSzczegolowKarty::Dane
{
    KD::TSzczegolyKarty Tabele;
    const KD::TRekEkran *Karta = nullptr;
    TRekOpcjeROgol Opcje;
    KD::TZrodla Zrodla;
    std::vector<KD::TParaSzczegolow> Pary;
    TKdszModel *ModelLewy = nullptr;
    TKdszModel *ModelPrawy = nullptr;
};

TStronaSzczegolowKarty::TStronaSzczegolowKarty(QWidget *parent)
    : QWidget(parent)
    , d(std::make_unique<Dane>())
{
    setObjectName(QStringLiteral("StronaSzczegolowKarty"));
    SpeedButton1 = kdszPrzycisk(QStringLiteral("SpeedButton1"), Qt::LeftArrow, this);
    SpeedButton2 = kdszPrzycisk(QStringLiteral("SpeedButton2"), Qt::RightArrow, this);
    EkranSzczeg = kdszSiatka(QStringLiteral("EkranSzczeg"), this);
    EkranSzczegRQ = kdszSiatka(QStringLiteral("EkranSzczegRQ"), this);

    // The model and its lambda both look into d->Tabele, so the tables may be reassigned as often
    // as needed as long as the Dane object itself stays the same.
    d->ModelLewy = new TKdszModel(
            KD::kKolumnLewej, d->Tabele.Lewa,
            [this](int k, int w, TKomorkaDruku &c) { KD::TekstSzczegolu(d->Tabele.Lewa, k, w, c); },
            this);
    d->ModelPrawy = new TKdszModel(
            KD::kKolumnPrawej, d->Tabele.Prawa,
            [this](int k, int w, TKomorkaDruku &c) {
                KD::TekstSzczegoluRQ(d->Tabele.Prawa, k, w, c);
            },
            this);
    EkranSzczeg->setModel(d->ModelLewy);
    // A view does not take ownership of its delegate; the parent given here does.
    EkranSzczeg->setItemDelegate(new TKdszRysowanie(*d->ModelLewy, EkranSzczeg));
    EkranSzczegRQ->setModel(d->ModelPrawy);
    EkranSzczegRQ->setItemDelegate(new TKdszRysowanie(*d->ModelPrawy, EkranSzczegRQ));

    PokazDialog = [](QDialog &dialog) {
        return dialog.exec();
    };
    // The page does not change the card itself. It only passes the click on as a signal, and
    // whoever holds the list answers it.
    connect(SpeedButton1, &QToolButton::clicked, this, &TStronaSzczegolowKarty::poprzednia);
    connect(SpeedButton2, &QToolButton::clicked, this, &TStronaSzczegolowKarty::nastepna);
}

TStronaSzczegolowKarty::~TStronaSzczegolowKarty() = default;

void TStronaSzczegolowKarty::PokazKarte(const KD::TRekEkran &karta, const TRekOpcjeROgol &opcje,
                                        const KD::TZrodla &z)
{
    if (karta.Rodzaj != KD::Karta)
        return;
    // Only the address is kept, so the row must stay alive until another card is shown or Wyczysc
    // is called.
    d->Karta = &karta;
    // When WybierzParametry calls this method, the arguments are these very members, and each is
    // simply assigned to itself.
    d->Opcje = opcje;
    d->Zrodla = z;

    // the chooser's data is read from its file each time: another window may have saved it
    velmo::ColumnChoice wybor;
    KD::PrzygotujWyborParametrow(wybor);
    TOCacheDanychB *nazwy = OCacheDanychB;
    KD::SzczegolyKarty(
            karta, KD::WybraneParametry(wybor), opcje, z,
            [nazwy](std::int32_t kod) {
                return nazwy ? nazwy->NazwaZdarzenia(kod) : QStringLiteral("???");
            },
            d->Tabele);
    // The reset has to come before the measuring below, so that the views already work with the
    // new rows.
    d->ModelLewy->Przeladuj();
    d->ModelPrawy->Przeladuj();

    for (auto [siatka, model] :
         {std::pair{EkranSzczeg, d->ModelLewy}, std::pair{EkranSzczegRQ, d->ModelPrawy}}) {
        PomoceEV::Siatka s;
        s.kolumny = model->columnCount();
        s.wiersze = model->rowCount();
        // The widths are computed here only, from the viewport as it is at this moment;
        // resizeEvent changes the grids but not their columns.
        s.szerokosc = siatka->viewport()->width();
        s.czcionka = siatka->font();
        // A plain copy of the pointer, because a lambda cannot capture a structured binding before
        // C++20.
        const TKdszModel *m = model;
        const std::vector<int> szerokosci = PomoceEV::DopasujSzerokosciKolumn(
                s, -1, [m](int kolumna, int wiersz, QString &tekst, int &rozmiar) {
                    const TKomorkaDruku k = m->Komorka(kolumna, wiersz);
                    tekst = k.Tekst;
                    rozmiar = k.Rozmiar;
                });
        for (int i = 0; i < int(szerokosci.size()); ++i)
            siatka->setColumnWidth(i, szerokosci[std::size_t(i)]);
        siatka->viewport()->update();
    }
}

const KD::TRekEkran *TStronaSzczegolowKarty::Karta() const
{
    return d->Karta;
}

QString TStronaSzczegolowKarty::Tytul() const
{
    return d->Tabele.Tytul;
}

const KD::TSzczegolyKarty &TStronaSzczegolowKarty::Tabele() const
{
    return d->Tabele;
}

// Has to run before the card rows are freed. Clearing Karta also keeps WybierzParametry from
// building a card again, and assigning empty tables leaves the objects the models refer to in
// place.
void TStronaSzczegolowKarty::Wyczysc()
{
    d->Karta = nullptr;
    d->Pary.clear();
    d->Tabele = {};
    d->ModelLewy->Przeladuj();
    d->ModelPrawy->Przeladuj();
}

void TStronaSzczegolowKarty::WybierzParametry()
{
    TOWyborWyswKolumn dialog(this);
    KD::PrzygotujWyborParametrow(dialog.Dane());
    // The dialog's result is not examined: the card is rebuilt after a cancel too, since
    // PokazKarte prepares the choice again by itself. Without a card only the chooser is shown.
    PokazDialog(dialog);
    if (d->Karta)
        PokazKarte(*d->Karta, d->Opcje, d->Zrodla);
}

bool TStronaSzczegolowKarty::ZapiszPDF(const QString &plik, bool bezposredni, QString *blad)
{
    // Joins the left and right rows into printed lines. They are kept in the member because the
    // cell function below reads them while the table is drawn.
    d->Pary = KD::ParySzczegolow(d->Tabele.Lewa, d->Tabele.Prawa);
    TODrukPDF_NW pdf;
    pdf.LiczbaKolumn = KD::kKolumnWydruku;
    // The index of the last row, not a count: 12 pairs give 11, and an empty list gives -1.
    pdf.OstatniWiersz = std::int32_t(d->Pary.size()) - 1;
    pdf.Komorka = [this](int k, int w, TKomorkaDruku &c) {
        KD::TekstSzczegoluPDF(d->Pary, k, w, c);
    };
    // Leaves before the busy cursor is switched on, so this path has nothing to restore.
    if (!pdf.OtworzPlik(plik)) {
        if (blad)
            *blad = pdf.OstatniBlad();
        return false;
    }
    velmo::ui().setBusyCursor(true);
    // the page as the advanced options set it; the details never get a title page
    pdf.UstawStroneWgUstawien();
    // Only the direct print adds the card's caption to the page heading.
    const QString tytul = bezposredni ? QStringLiteral("Karta drogowa  ") + d->Tabele.Tytul
                                      : QStringLiteral("Karta drogowa");
    int y = pdf.NaglowekStrony({tytul});
    pdf.DrukujTabele(y, true);
    const bool ok = pdf.ZapiszIZamknij();
    velmo::ui().setBusyCursor(false);
    // The message is written on failure only; after success the caller's string is left untouched.
    if (!ok && blad)
        *blad = pdf.OstatniBlad();
    return ok;
}

bool TStronaSzczegolowKarty::EksportPDF()
{
    TODrukPDF_NW pdf;
    const QString plik = pdf.NazwaPlikuPDF();
    // An empty name ends the export silently, without the error message.
    if (plik.isEmpty())
        return false;
    if (!ZapiszPDF(plik, false)) {
        velmo::ui().showMessage(kKdszBladZapisu, kKdszTytulBledu);
        return false;
    }
    pdf.OtworzWynik(plik);
    return true;
}

bool TStronaSzczegolowKarty::WydrukBezposredni()
{
    // The path is fixed, so each direct print writes to the same file.
    const QString plik = TODrukPDF_NW::PlikWydruku();
    if (!ZapiszPDF(plik, true)) {
        velmo::ui().showMessage(kKdszBladZapisu, kKdszTytulBledu);
        return false;
    }
    TODrukPDF_NW().OtworzWynik(plik);
    return true;
}

void TStronaSzczegolowKarty::resizeEvent(QResizeEvent *e)
{
    QWidget::resizeEvent(e);
    // the previous and next buttons at the top left, the left grid below them, the right grid
    // from the top, each half of the page less the 5 pixels between them
    const int w = width(), h = height();
    // At a width of 805 each grid gets 400 pixels and the right one starts at 405. At a height of
    // 600 the left grid is 572 high and the right one 597, so both end at 597. The lower bound of
    // 0 keeps a very small page from producing negative sizes.
    const int szer = std::max(0, (w - 5) / 2);
    SpeedButton1->move(0, 0);
    SpeedButton2->move(26 + 4, 0);
    EkranSzczeg->setGeometry(0, 25, szer, std::max(0, h - 28));
    EkranSzczegRQ->setGeometry(szer + 5, 0, szer, std::max(0, h - 3));
}
