/*
 * Binds a modal window to the synchronisation logic: the window owns the widgets, while Logika
 * holds the rows, the choice and the sort state. The grid's model asks Logika for the text and
 * colours of its cells. Clicks, drags and buttons are passed to Logika, which reports changed rows
 * through WierszeZmienione, and pokazWiersze then redraws the grid and its sort arrow.
 * Logika.Pokaz() is called from showEvent, after the constructor has set that callback.
 */
#include "reporting/ui/editors/ObszarySynchronizacja.h"

#include "core/ui/DialogLayout.h"
#include "maps/EdycjaObszarowLogika.h"
#include "reporting/output/FunkcjaKomorki.h"
#include "reporting/ui/output/ReportGridView.h"
#include "tables/BXML_Obszary.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QMouseEvent>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

using namespace velmo;

TOObszarySynchronizacja::TOObszarySynchronizacja(TOBXML_Obszary &tabela, QWidget *parent,
                                                 TObszarySynchronizacjaLogika::TUslugi uslugi)
    : QDialog(parent)
    , Logika(tabela, std::move(uslugi))
{
    setObjectName(QStringLiteral("TOObszarySynchronizacja"));
    setWindowTitle(QStringLiteral("Synchronizacja obszarów"));
    setModal(true);
    auto *lay = new QHBoxLayout(this);
    lay->setContentsMargins(5, 5, 8, 8);

    Ekran = new ReportGridView(this);
    Ekran->setObjectName(QStringLiteral("Ekran"));
    ModelEkranu = new grid::TModelFunkcjiKomorek(Ekran);
    // The order offered by the header is ignored, because Logika keeps its own direction in
    // Malejaco(). While pokazWiersze is at work m_pokazywanie shuts this out, or its own changes
    // would count as clicks.
    ModelEkranu->UstawSortowanie([this](int kolumna, Qt::SortOrder) {
        if (!m_pokazywanie)
            Logika.KliknietoNaglowek(kolumna);
    });
    ModelEkranu->Ustaw(TObszarySynchronizacjaLogika::LiczbaKolumn, 1,
                       [this](int kolumna, int wiersz, TKomorkaDruku &k) {
                           k.Tekst = Logika.TekstKomorki(kolumna, wiersz);
                           // Row 0 is the heading and takes only its text; Logika is asked for a
                           // background from row 1 on.
                           if (wiersz == 0)
                               return;
                           k.Tlo = Logika.TloWiersza(wiersz);
                           k.Kolor = kKolorCzarny;
                       });
    Ekran->setModel(ModelEkranu);
    Ekran->setHeaderGradient(kolorRGB(242, 0, 71), kolorRGB(199, 0, 66));
    Ekran->setSelectionShade(100); // the chosen rows show their own darker colour
    Ekran->setFooterEnabled(false);
    QTableView *t = Ekran->table();
    t->setSelectionBehavior(QAbstractItemView::SelectRows);
    t->setSelectionMode(QAbstractItemView::SingleSelection);
    t->verticalHeader()->setDefaultSectionSize(18);
    t->horizontalHeader()->setSectionsMovable(false);
    t->viewport()->installEventFilter(this);
    t->viewport()->setMouseTracking(false);
    Ekran->applyLayout();
    // "Rodzaj" wide enough for "Niezsynchronizowany" in this font
    const int szerokosci[] = {347, 195, 179, 159, 140};
    // One width is read per column, so szerokosci needs at least LiczbaKolumn entries.
    for (int c = 0; c < TObszarySynchronizacjaLogika::LiczbaKolumn; ++c)
        t->setColumnWidth(c, szerokosci[c]);
    lay->addWidget(Ekran, 1);

    auto *przyciski = new QVBoxLayout();
    bZaznaczALL = new QPushButton(QStringLiteral("Zaznacz wszystkie"), this);
    bOdznaczALL = new QPushButton(QStringLiteral("Odznacz wszystkie"), this);
    Button4 = new QPushButton(QStringLiteral("Zaznacz niezsynchronizowane"), this);
    Button1 = new QPushButton(QStringLiteral("Eksportuj wybrane na serwer ->"), this);
    Button2 = new QPushButton(QStringLiteral("Kasuj wybrane i usuń z serwera"), this);
    Button3 = new QPushButton(QStringLiteral("Zamknij"), this);
    for (QPushButton *b : {bZaznaczALL, bOdznaczALL, Button4}) {
        b->setMinimumWidth(172);
        przyciski->addWidget(b);
    }
    przyciski->addSpacing(16);
    for (QPushButton *b : {Button1, Button2}) {
        b->setMinimumWidth(172);
        przyciski->addWidget(b);
    }
    przyciski->addStretch(1);
    Button3->setMinimumWidth(172);
    przyciski->addWidget(Button3);
    lay->addLayout(przyciski);

    Logika.WierszeZmienione = [this] { pokazWiersze(); };
    connect(bZaznaczALL, &QPushButton::clicked, this, [this] { Logika.ZaznaczWszystkie(true); });
    connect(bOdznaczALL, &QPushButton::clicked, this, [this] { Logika.ZaznaczWszystkie(false); });
    connect(Button4, &QPushButton::clicked, this, [this] { Logika.ZaznaczNiezsynchronizowane(); });
    connect(Button1, &QPushButton::clicked, this, [this] { Logika.Eksportuj(); });
    connect(Button2, &QPushButton::clicked, this, [this] { Logika.Usun(); });
    connect(Button3, &QPushButton::clicked, this, &QDialog::accept);
    // The index belongs to the proxy, so it is mapped to the source first; the + 1 steps over the
    // heading, so source row 0 is row 1 for Logika.
    connect(t, &QTableView::doubleClicked, this, [this](const QModelIndex &i) {
        Logika.Przelacz(Ekran->proxy()->mapToSource(i).row() + 1);
    });
    resize(1190, 620);
}

TOObszarySynchronizacja::~TOObszarySynchronizacja() = default;

void TOObszarySynchronizacja::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Spontaneous show events come from the window system, for example when a minimised window is
    // restored; skipping them keeps Logika.Pokaz() from running again.
    if (!event->spontaneous())
        Logika.Pokaz();
}

// Redraws the grid after Logika changed its rows. m_pokazywanie stays true through the whole
// update, because setSortIndicator signals a sort change that must not reach KliknietoNaglowek as
// a click.
void TOObszarySynchronizacja::pokazWiersze()
{
    m_pokazywanie = true;
    ModelEkranu->UstawKolumneSortowania(Logika.KolumnaSortowania());
    // A changed count resizes the model, an equal one only refreshes it. An empty list still asks
    // for one row: max(0, 1) = 1.
    if (ModelEkranu->LiczbaWierszy() != int(Logika.Lista().size()))
        ModelEkranu->UstawLiczbeWierszy(std::max<int>(int(Logika.Lista().size()), 1));
    else
        ModelEkranu->Odswiez();
    QHeaderView *h = Ekran->table()->horizontalHeader();
    h->setSortIndicatorShown(true);
    h->setSortIndicator(Logika.KolumnaSortowania(),
                        Logika.Malejaco() ? Qt::DescendingOrder : Qt::AscendingOrder);
    m_pokazywanie = false;
}

// Sees the mouse before the table does and passes the event on through the base class, so the
// table's own selection still works.
bool TOObszarySynchronizacja::eventFilter(QObject *watched, QEvent *event)
{
    QTableView *t = Ekran->table();
    if (watched == t->viewport()) {
        const auto wiersz = [&](QMouseEvent *m) {
            const QModelIndex i = t->indexAt(m->position().toPoint());
            // Gives the row as Logika counts it, from 1: source row 4 becomes 5, and a point below
            // the last row gives -1.
            return i.isValid() ? Ekran->proxy()->mapToSource(i).row() + 1 : -1;
        };
        if (event->type() == QEvent::MouseButtonPress) {
            auto *m = static_cast<QMouseEvent *>(event);
            const int w = wiersz(m);
            if (m->button() == Qt::RightButton && w > 0)
                t->setCurrentIndex(t->indexAt(m->position().toPoint()));
            Logika.MyszWcisnieta(w);
        } else if (event->type() == QEvent::MouseMove) {
            auto *m = static_cast<QMouseEvent *>(event);
            if (m->buttons() & Qt::LeftButton)
                Logika.WejscieWWiersz(wiersz(m));
        } else if (event->type() == QEvent::MouseButtonRelease) {
            Logika.MyszZwolniona();
        }
    }
    return QDialog::eventFilter(watched, event);
}

void zainstalujSynchronizacjeObszarow(TEdycjaObszarowLogika &logika, QWidget *rodzic)
{
    // rodzic is kept as a bare pointer and must outlive this callback. exec() blocks, so tabela is
    // borrowed only while the window is open.
    logika.PokazSynchronizacje = [rodzic](TOBXML_Obszary &tabela) {
        TOObszarySynchronizacja okno(tabela, rodzic);
        okno.exec();
    };
}
