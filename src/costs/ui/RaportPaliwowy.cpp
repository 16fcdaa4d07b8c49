/*
 * Runs the cost report window: three grids, of fuel by invoices, cost details and a cost summary,
 * over rows that a separate logic object computes. "Wyznacz" reads the period, locks the window
 * and requests the event days; the callback PoPobraniu unlocks it, refreshes the two tables, fills
 * in and computes the rows and redraws the grids. Cell texts for the screen, PDF, CSV and print
 * all go through komorka, which turns a shown position into a column id, so the outputs follow the
 * order and choice of columns on the screen. Pickers, dialogs and downloads are replaceable
 * functions whose defaults the constructor sets.
 */
#include "costs/ui/RaportPaliwowy.h"

#include "core/Cp1250.h"
#include "core/DateTime.h"
#include "core/Oglowny.h"
#include "core/RoboczeDaty.h"
#include "core/TColor.h"
#include "costs/ui/RpPal_Opcje.h"
#include "events/CacheDanychB.h"
#include "events/EventyToLocalCache.h"
#include "events/PomoceEV.h"
#include "platform/UiServices.h"
#include "reporting/common/CacheUwag.h"
#include "reporting/output/DrukPDF.h"
#include "reporting/output/DrukowanieTekstowe.h"
#include "reporting/output/FunkcjaKomorki.h"
#include "reporting/ui/output/ReportGridView.h"
#include "reporting/ui/output/WyborWyswKolumn.h"
#include "shell/WyborPojazdow2.h"
#include "shell/ui/OGlowneVL.h"
#include "shell/ui/WprowadzDate.h"
#include "shell/ui/WyborPojazdow2.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QCursor>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QShowEvent>
#include <QTabWidget>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace {

// A row's note of kind 6 (the first page) or 7 (the details) through the note dialog: the text
// cut to 120 characters, the colours taken when the dialog set them, the note kept in the notes
// cache. True when the dialog was confirmed.
template<class Wiersz, class Dialog>
bool rpwEdytujUwage(const Dialog &edytuj, std::int32_t rodzaj, std::int32_t idPojazdu, Wiersz &w)
{
    // The dialog starts from the row's present note; no result means it was cancelled and the row
    // stays untouched. The template serves both row types, which need Uwaga, KolorUwagi, TloUwagi
    // and Czas.
    const auto u = edytuj(rodzaj, TUwagaWiersza{w.Uwaga, w.KolorUwagi, w.TloUwagi});
    if (!u)
        return false;
    w.Uwaga = u->Tekst.left(120);
    // A text colour of 0 and a white background count as not chosen, and leave the row's earlier
    // colours.
    if (u->Napis != 0)
        w.KolorUwagi = u->Napis;
    if (u->Tlo != velmo::kKolorBialy)
        w.TloUwagi = u->Tlo;
    // The note is stored under its kind, the vehicle and the row's time. Without the notes cache
    // the change lives only in the row, until the rows are computed again.
    if (OCacheUwag)
        OCacheUwag->ZapiszUwage(rodzaj, idPojazdu, w.Czas, 0, w.Uwaga, w.KolorUwagi, w.TloUwagi);
    return true;
}

using velmo::ColumnOrderSpec;

// Column ids, not positions: the notes are the last names of the two lists below. They stay valid
// however the user orders the columns.
constexpr int kRpwUwagiZP = 12, kRpwUwagiKP = 6;

// The index of a name is the column's id, which the default orders, the widths and pokazana also
// use. A name inserted in the middle would shift the ids after it, also against the saved order
// and choice files.
const char *const kRpwNazwyZP[] = {"Data",
                                   "Tankowanie wg faktury",
                                   "Tankowanie wg systemu",
                                   "Zużycie wg faktury",
                                   "Dystans",
                                   "Licznik",
                                   "Śr. zużycie wg faktury",
                                   "Koszt wg faktury",
                                   "Średni koszt",
                                   "Zużycie wg can",
                                   "Śr. zużycie wg can",
                                   "Wartość faktury",
                                   "Uwagi"};
const char *const kRpwNazwyKP[]
        = {"Pojazd", "Data", "Usługa", "Koszt usługi", "Waluta", "Licznik", "Uwagi"};
const char *const kRpwNazwyKPPods[] = {"Pojazd",  "Usługa",       "Koszt usługi",         "Waluta",
                                       "Dystans", "Średni koszt", "Śr. zużycie wg faktur"};
// Indexed by the grid's number: ZP, KP, KPPods.
const char *const kRpwPlikiWyboru[]
        = {"WyswKolRPalZP.cfg", "WyswKolRPalKPSzczeg.cfg", "WyswKolRPalKPPods.cfg"};

// The order list of a grid: its file, its ids, its default order and widths.
ColumnOrderSpec rpwSpec(int s, const TRekRpPalOpcje &o)
{
    // The id count stays complete whatever the options say; only the default order changes. With
    // both options on it is 0, 1, 2, 11, 3, 6, 9, 10, 7, 8, 5, 4, 12; with both off, 2, 9 and 10
    // drop out and ten columns remain. The widths list all thirteen ids in either case.
    ColumnOrderSpec c;
    if (s == TORaportPaliwowy::ZP) {
        c.file = QStringLiteral("RPalKolejKolZP.cfg");
        c.idCount = c.places = TRaportPaliwowyLogika::kKolumnyZP;
        c.defaultOrder = {0, 1};
        if (o.KolTankSys)
            c.defaultOrder.push_back(2);
        c.defaultOrder.insert(c.defaultOrder.end(), {11, 3, 6});
        if (o.KolZuzCan)
            c.defaultOrder.insert(c.defaultOrder.end(), {9, 10});
        c.defaultOrder.insert(c.defaultOrder.end(), {7, 8, 5, 4, 12});
        c.widths = {110, 140, 150, 130, 100, 100, 140, 130, 130, 130, 140, 110, 200};
    } else if (s == TORaportPaliwowy::KP) {
        c.file = QStringLiteral("RPalKolejKolKP.cfg");
        c.idCount = c.places = TRaportPaliwowyLogika::kKolumnyKP;
        // The date (id 1) comes before the vehicle (id 0) by default.
        c.defaultOrder = {1, 0, 2, 3, 4, 5, 6};
        c.widths = {110, 110, 300, 110, 60, 140, 200};
    } else {
        c.file = QStringLiteral("RPalKolejKolKPPods.cfg");
        c.idCount = c.places = TRaportPaliwowyLogika::kKolumnyKPPods;
        c.defaultOrder = {0, 1, 2, 3, 4, 5, 6};
        c.widths = {300, 300, 100, 60, 100, 100, 100};
    }
    return c;
}

QToolButton *rpwPrzycisk(QWidget *parent, const char *nazwa, const QString &tekst,
                         const QString &podpowiedz)
{
    auto *b = new QToolButton(parent);
    b->setObjectName(QString::fromLatin1(nazwa));
    b->setText(tekst);
    b->setToolTip(podpowiedz);
    b->setToolButtonStyle(Qt::ToolButtonTextOnly);
    b->setMinimumHeight(26);
    return b;
}

QString rpwData(TDateTime t)
{
    return velmo::fromCp1250(Robocze::DataTekst(t));
}

// The picker of the program: one vehicle ('P') or several ('W').
std::int32_t rpwWybierzJeden(QString &tekst)
{
    // Returns 0 when there is no picker, when it was cancelled or when nothing was chosen; tekst
    // is written only on success.
    if (!OWyborPojazdow2)
        return 0;
    velmo::VehiclePicker &d = OWyborPojazdow2->Dane;
    // The picker is one shared object, so settings left by its previous user are overwritten
    // before it opens.
    d.TrybWyboru = 'P';
    d.PomijanyPojazd = 0;
    d.DozwoloneSN.clear();
    OWyborPojazdow2->exec();
    if (d.Wynik != 1 || d.Wybrane.empty())
        return 0;
    tekst = d.WybranaNazwa;
    return d.Wybrane.front().IdPojazdu;
}

std::vector<std::int32_t> rpwWybierzWiele(const std::vector<std::int32_t> &obecne)
{
    std::vector<std::int32_t> out;
    if (!OWyborPojazdow2)
        return out;
    // A reference, so after the dialog closes it shows the new choice. The list in order of
    // choosing is preferred, because UstawPojazdy makes the first id the main vehicle; the plain
    // list serves when that one is empty. An empty result stands for a cancelled choice.
    const velmo::VehiclePicker &d = OWyborPojazdow2->Dane;
    if (OWyborPojazdow2->WybierzWiele(obecne))
        for (const velmo::TRekWybranyPojazd &p :
             d.WybraneKolejno.empty() ? d.Wybrane : d.WybraneKolejno)
            out.push_back(p.IdPojazdu);
    return out;
}

// The message of a table refresh other than 200.
void rpwKomunikatOdswiezenia(int wynik)
{
    // A refresh result of 200 is success and stays silent, 220 has its own message, and other
    // values are shown as a number.
    if (wynik == 200)
        return;
    if (wynik == 220)
        velmo::ui().showMessage(
                QStringLiteral("Usługa niedozwolona - skontaktuj się z dostawcą usługi"),
                QStringLiteral("Usługa niedozwolona"), velmo::MessageKind::Warning);
    else
        velmo::ui().showMessage(QStringLiteral("Błąd importu: ") + QString::number(wynik),
                                QStringLiteral("Uwaga"), velmo::MessageKind::Warning);
}

} // namespace

// The order of the steps matters: the tables and the cache come before the logic that works on
// them, the options before the column orders that depend on them, and the columns before the first
// drawing of the grids.
TORaportPaliwowy::TORaportPaliwowy(QWidget *parent, const QString &folder)
    : QWidget(parent, Qt::Window)
    , m_faktury(nullptr, folder)
    , m_grafik(nullptr, folder)
    , m_zywy(std::make_shared<int>(0))
{
    setObjectName(QStringLiteral("ORaportPaliwowy"));
    setWindowTitle(QStringLiteral("Raport kosztów"));
    resize(1180, 640);

    // --- FormCreate ---
    m_cache.Wczytaj();
    m_logika = std::make_unique<TRaportPaliwowyLogika>(m_faktury, m_grafik, m_cache, OCacheUwag);
    m_opcje = new TORpPal_Opcje(this);
    // rpwSpec reads these options when the grids are made further down.
    m_logika->Opcje = m_opcje->Opcje();

    // Without the queue the callback still runs, at once: it is what unlocks the window, so
    // dropping it would leave "Wyznacz" disabled.
    Pobierz = [](const QByteArray &sns, std::int32_t od, std::int32_t do_, bool przelicz,
                 std::function<void()> done) {
        if (!OEventyToLocalCache) {
            if (done)
                done();
            return;
        }
        OEventyToLocalCache->DodajZadanie(sns, od, do_, 0, 0, 0, przelicz, std::move(done),
                                          QStringLiteral("Raport paliwowy"), 1);
    };
    // an empty SN text: the changes of every vehicle
    OdswiezFaktury = [this](TDateTime od, TDateTime do_) {
        return m_faktury.PobierzZmianyZSerwera(QString(), od, do_);
    };
    OdswiezGrafik = [this](TDateTime od, TDateTime do_) {
        return m_grafik.PobierzZmianyZSerwera(QString(), od, do_);
    };
    WybierzPojazd = rpwWybierzJeden;
    WybierzPojazdy = rpwWybierzWiele;
    // Without the data cache an SN of 0 is returned, and likewise a norm of 0 below.
    SNPojazdu = [](std::int32_t id) {
        return OCacheDanychB ? OCacheDanychB->SNPojazdu(id) : 0;
    };
    NormaPojazdu = [](std::int32_t id) {
        return OCacheDanychB ? std::int32_t(OCacheDanychB->PojazdKSY12Nisko(id)) : 0;
    };
    EdytujUwage = [this](std::int32_t rodzaj, const TUwagaWiersza &u) {
        return EdytujUwageWiersza(this, rodzaj, u);
    };
    // The options object is kept and keeps its own confirmation, so that is asked for rather than
    // the result of exec.
    PokazOpcje = [this] {
        m_opcje->exec();
        return m_opcje->Potwierdzono();
    };
    // The dialog gets a pointer to the caller's choice and works on it directly; the caller reads
    // the outcome from the same object.
    PokazWyborKolumn = [this](velmo::ColumnChoice &wybor) {
        TOWyborWyswKolumn d(this, &wybor);
        return d.exec() == QDialog::Accepted;
    };

    auto *root = new QVBoxLayout(this);
    root->setContentsMargins(5, 5, 5, 5);
    root->setSpacing(5);
    auto *gora = new QHBoxLayout;
    gora->setSpacing(4);
    root->addLayout(gora);

    // A read-only field that serves as a button: its clicks arrive through eventFilter.
    ePojazd = new QLineEdit(QStringLiteral("Wybierz pojazd"), this);
    ePojazd->setObjectName(QStringLiteral("ePojazd"));
    ePojazd->setReadOnly(true);
    ePojazd->setCursor(Qt::PointingHandCursor);
    QFont f = ePojazd->font();
    f.setBold(true);
    ePojazd->setFont(f);
    ePojazd->setMinimumWidth(200);
    ePojazd->installEventFilter(this);
    gora->addWidget(ePojazd);
    eOdD = new TWprowadzDate(this);
    eOdD->setObjectName(QStringLiteral("eOdD"));
    eDoD = new TWprowadzDate(this);
    eDoD->setObjectName(QStringLiteral("eDoD"));
    for (QWidget *d : {static_cast<QWidget *>(eOdD), static_cast<QWidget *>(eDoD)})
        d->setMinimumWidth(d->fontMetrics().horizontalAdvance(QStringLiteral("2026-12-31")) + 34);
    TWprowadzDate::PowiazOkres(eOdD, nullptr, eDoD, nullptr);
    gora->addWidget(new QLabel(QStringLiteral("Od:"), this));
    gora->addWidget(eOdD);
    gora->addWidget(new QLabel(QStringLiteral("Do:"), this));
    gora->addWidget(eDoD);

    BitBtn1 = rpwPrzycisk(this, "BitBtn1", QStringLiteral("Opcje"), QStringLiteral("Opcje"));
    BitBtn2 = rpwPrzycisk(this, "BitBtn2", QStringLiteral("PDF"), QStringLiteral("Eksport do PDF"));
    BitBtn3 = rpwPrzycisk(this, "BitBtn3", QStringLiteral("CSV"),
                          QStringLiteral("Eksport do Excel (CSV)"));
    BitBtn4 = rpwPrzycisk(this, "BitBtn4", QStringLiteral("Drukuj"),
                          QStringLiteral("Wydruk bezpośredni"));
    BitBtn5 = rpwPrzycisk(this, "BitBtn5", QStringLiteral("Kolumny"),
                          QStringLiteral("Wybierz wyświetlane kolumny"));
    bbKopiujWstawDaty = rpwPrzycisk(this, "bbKopiujWstawDaty", QStringLiteral("Daty"),
                                    QStringLiteral("Kopiuj / wstaw przedział dat"));
    BitBtn7 = rpwPrzycisk(this, "BitBtn7", QStringLiteral("Pomoc"), QStringLiteral("Pomoc"));
    connect(BitBtn1, &QToolButton::clicked, this, &TORaportPaliwowy::BitBtn1Click);
    connect(BitBtn2, &QToolButton::clicked, this, &TORaportPaliwowy::BitBtn2Click);
    connect(BitBtn3, &QToolButton::clicked, this, &TORaportPaliwowy::BitBtn3Click);
    connect(BitBtn4, &QToolButton::clicked, this, &TORaportPaliwowy::BitBtn4Click);
    connect(BitBtn5, &QToolButton::clicked, this, &TORaportPaliwowy::BitBtn5Click);
    connect(BitBtn7, &QToolButton::clicked, this, &TORaportPaliwowy::BitBtn7Click);
    MenuDat = new QMenu(this);
    MenuDat->addAction(QStringLiteral("Kopiuj przedział dat"), this,
                       &TORaportPaliwowy::Kopiujprzedziadat1Click);
    MenuDat->addAction(QStringLiteral("Wstaw przedział dat"), this,
                       &TORaportPaliwowy::Wstawprzedziadat1Click);
    connect(bbKopiujWstawDaty, &QToolButton::clicked, this, [this] {
        if (wolny())
            MenuDat->popup(QCursor::pos());
    });
    for (QToolButton *b : {BitBtn2, BitBtn3, BitBtn4, BitBtn5, BitBtn1, bbKopiujWstawDaty, BitBtn7})
        gora->addWidget(b);
    gora->addStretch(1);
    cbPrzelicz = new QCheckBox(QStringLiteral("Przelicz"), this);
    cbPrzelicz->setObjectName(QStringLiteral("cbPrzelicz"));
    gora->addWidget(cbPrzelicz);
    bWyznacz = new QPushButton(QStringLiteral("Wyznacz"), this);
    bWyznacz->setObjectName(QStringLiteral("bWyznacz"));
    bWyznacz->setDefault(true);
    connect(bWyznacz, &QPushButton::clicked, this, &TORaportPaliwowy::bWyznaczClick);
    gora->addWidget(bWyznacz);

    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    root->addWidget(PageControl1, 1);
    PageControl2 = new QTabWidget(this);
    PageControl2->setObjectName(QStringLiteral("PageControl2"));
    static const char *const nazwySiatek[] = {"EkranZP", "EkranKP", "EkranKPPods"};
    for (int s = 0; s < 3; ++s) {
        auto *e = new velmo::ReportGridView(this);
        e->setObjectName(QString::fromLatin1(nazwySiatek[s]));
        e->setHeaderGradient(velmo::kolorRGB(199, 0, 66), velmo::kolorRGB(242, 0, 71));
        auto *m = new velmo::grid::TModelFunkcjiKomorek(e);
        e->setModel(m);
        QTableView *t = e->table();
        t->setEditTriggers(QAbstractItemView::NoEditTriggers);
        t->verticalHeader()->setDefaultSectionSize(22);
        QHeaderView *h = t->horizontalHeader();
        h->setSectionsMovable(true);
        if (s == ZP)
            h->setMinimumHeight(34);
        const auto siatka = Siatka(s);
        connect(h, &QHeaderView::sectionMoved, this, [this, h, siatka](int, int z, int na) {
            // the order is the window's: the view's move is taken back, the columns set anew
            const QSignalBlocker b(h);
            // The signals are blocked because moving the section back would emit sectionMoved
            // again and run this handler in a loop. A drag from 2 to 5 arrives as z = 2, na = 5;
            // the view is returned by 5 to 2 and only then is the move made in the column order.
            h->moveSection(na, z);
            KolumnaPrzesunieta(siatka, z, na);
        });
        connect(t, &QTableView::doubleClicked, this, [this, e, siatka](const QModelIndex &i) {
            // A proxy may show the rows in another order, so the index is mapped to the model's
            // own. The handlers count data rows from 1, as 0 stands for the heading.
            const QModelIndex z = e->proxy() ? e->proxy()->mapToSource(i) : i;
            if (siatka == ZP)
                EkranZPDblClick(z.row() + 1, z.column());
            else if (siatka == KP)
                EkranKPDblClick(z.row() + 1, z.column());
            else
                EkranKPPodsDblClick(z.row() + 1, z.column());
        });
        // A click on the summary's heading is passed on as a double click in row 0. The order
        // offered by the view is ignored, since the logic keeps its own sort column and direction.
        if (s == KPPods)
            m->UstawSortowanie(
                    [this](int kolumna, Qt::SortOrder) { EkranKPPodsDblClick(0, kolumna); });
        m_ekrany[std::size_t(s)] = e;
        m_modele[std::size_t(s)] = m;
        // Only the specification is given here; UstawKolumny loads the order and filters it at the
        // end of the constructor.
        m_kolejnosc[std::size_t(s)]
                = std::make_unique<velmo::ColumnOrder>(rpwSpec(s, m_logika->Opcje));
    }
    PageControl1->addTab(m_ekrany[ZP], QStringLiteral("Zużycie paliwa z faktur"));
    PageControl1->addTab(PageControl2, QStringLiteral("Koszty pojazdów"));
    PageControl2->addTab(m_ekrany[KP], QStringLiteral("Szczegóły"));
    PageControl2->addTab(m_ekrany[KPPods], QStringLiteral("Podsumowanie"));
    // Connected after the pages are added, because adding the first page already changes the
    // current one.
    connect(PageControl1, &QTabWidget::currentChanged, this, [this](int) { PageControl1Change(); });

    // The window opens with the current week, from its beginning up to today.
    UstawOkres(std::floor(PomoceEV::PoczatekTygodnia()), PomoceEV::Teraz());
    for (int s = 0; s < 3; ++s)
        UstawKolumny(Siatka(s), true);
    OdswiezSiatki();
}

TORaportPaliwowy::~TORaportPaliwowy()
{
    // the rows point into the tables: gone before them
    for (auto *e : m_ekrany)
        e->setModel(nullptr);
    // The cell functions of the models call the logic, so the views let go of their models before
    // it is destroyed.
    m_logika.reset();
}

TORaportPaliwowy::Siatka TORaportPaliwowy::Aktywna() const
{
    // The inner tabs count only while the outer page of costs is open; on the first outer page the
    // inner index is ignored.
    if (PageControl1->currentIndex() == 0)
        return ZP;
    return PageControl2->currentIndex() == 0 ? KP : KPPods;
}

void TORaportPaliwowy::zablokuj(bool zajety)
{
    // Only these two controls are greyed out. Other handlers stay clickable and ask wolny() before
    // they do anything.
    m_zajety = zajety;
    bWyznacz->setEnabled(!zajety);
    cbPrzelicz->setEnabled(!zajety);
}

void TORaportPaliwowy::odczytajOkres()
{
    // A negative date means the field gave none; the earlier bound then stays in force. The bounds
    // are kept as whole days.
    const TDateTime od = eOdD->PobierzDate(), do_ = eDoD->PobierzDate();
    if (od >= 0)
        m_logika->Pierwszy = std::floor(od);
    if (do_ >= 0)
        m_logika->Ostatni = std::floor(do_);
}

void TORaportPaliwowy::UstawOkres(TDateTime pierwszy, TDateTime ostatni)
{
    m_logika->Pierwszy = std::floor(pierwszy);
    m_logika->Ostatni = std::floor(ostatni);
    eOdD->UstawDate(pierwszy);
    eDoD->UstawDate(ostatni);
}

// --- the vehicles ---------------------------------------------------------------------------

void TORaportPaliwowy::UstawPojazd(std::int32_t id, const QString &tekst)
{
    // One vehicle is also stored as a list of one, so the download and the cost pages work from
    // the same fields as with several.
    TRaportPaliwowyLogika &l = *m_logika;
    l.IdPojazdu = id;
    l.SNPojazdu = SNPojazdu ? SNPojazdu(id) : 0;
    l.Norma = NormaPojazdu ? NormaPojazdu(id) : 0;
    l.ListaPojazdow = QString::number(id);
    l.ZbiorSN = {l.SNPojazdu};
    m_tekstPojazdu = tekst;
    ePojazd->setText(tekst);
}

void TORaportPaliwowy::UstawPojazdy(const std::vector<std::int32_t> &ids)
{
    // An empty choice keeps the vehicles set before.
    if (ids.empty())
        return;
    TRaportPaliwowyLogika &l = *m_logika;
    QStringList lista;
    l.ZbiorSN.clear();
    for (std::int32_t id : ids) {
        lista << QString::number(id);
        l.ZbiorSN.push_back(SNPojazdu ? SNPojazdu(id) : 0);
    }
    // Ids that share an SN are downloaded once: SNs 7, 3, 7 become 3, 7. ListaPojazdow below still
    // holds the ids as chosen, in their order.
    std::sort(l.ZbiorSN.begin(), l.ZbiorSN.end());
    l.ZbiorSN.erase(std::unique(l.ZbiorSN.begin(), l.ZbiorSN.end()), l.ZbiorSN.end());
    l.ListaPojazdow = lista.join(QLatin1Char(','));
    // The first id becomes the vehicle of the invoice page. The norm is cleared, as it is set only
    // when a single vehicle is chosen.
    l.IdPojazdu = ids.front();
    l.SNPojazdu = SNPojazdu ? SNPojazdu(ids.front()) : 0;
    l.Norma = 0;
    m_tekstPojazdu = l.NazwaPojazdu ? l.NazwaPojazdu(ids.front()) : QString();
    ePojazd->setText(m_tekstPojazdu);
}

void TORaportPaliwowy::ePojazdClick()
{
    if (!wolny())
        return;
    // The invoice page takes one vehicle, the cost pages several. On both paths the old rows are
    // cleared only after a choice is made, so cancelling leaves the report on the screen.
    if (PageControl1->currentIndex() == 0) {
        QString tekst;
        const std::int32_t id = WybierzPojazd ? WybierzPojazd(tekst) : 0;
        if (id <= 0)
            return;
        m_logika->Wyczysc();
        UstawPojazd(id, tekst);
    } else {
        std::vector<std::int32_t> obecne;
        // The logic keeps SNs while the picker needs ids, so they are translated back; an SN
        // without a known id is left out of the preselection.
        for (std::int32_t sn : m_logika->ZbiorSN)
            if (m_logika->IdPojazduZSN)
                if (const std::int32_t id = m_logika->IdPojazduZSN(sn); id > 0)
                    obecne.push_back(id);
        const std::vector<std::int32_t> ids
                = WybierzPojazdy ? WybierzPojazdy(obecne) : std::vector<std::int32_t>{};
        if (ids.empty())
            return;
        m_logika->Wyczysc();
        UstawPojazdy(ids);
    }
    OdswiezSiatki();
}

void TORaportPaliwowy::PageControl1Change()
{
    // Only the text of the field changes with the page; the vehicles chosen and the computed rows
    // stay.
    if (PageControl1->currentIndex() == 0)
        ePojazd->setText(m_logika->IdPojazdu > 0 ? m_tekstPojazdu
                                                 : QStringLiteral("Wybierz pojazd"));
    else
        ePojazd->setText(QStringLiteral("Wybierz pojazdy"));
}

// --- "Wyznacz" ------------------------------------------------------------------------------

void TORaportPaliwowy::bWyznaczClick()
{
    if (!wolny())
        return;
    odczytajOkres();
    // Locked before the request, because the callback may run inside Pobierz and unlock the
    // window. Locking afterwards would leave it locked for good.
    zablokuj(true);
    QStringList sns;
    for (std::int32_t sn : m_logika->ZbiorSN)
        sns << QString::number(sn);
    // The download starts two days before the period: for 46328 to 46332 it covers 46326 to 46332.
    const auto pierwszy = std::int32_t(m_logika->Pierwszy) - 2;
    const auto ostatni = std::int32_t(m_logika->Ostatni);
    // Read before it is unchecked: a recalculation applies to one run and has to be asked for
    // again.
    const bool przelicz = cbPrzelicz->isChecked();
    cbPrzelicz->setChecked(false);
    // The download may finish after the window is gone. The weak pointer then no longer locks, and
    // the callback ends without touching this.
    std::weak_ptr<int> zywy = m_zywy;
    auto poPobraniu = [this, zywy] {
        if (zywy.lock())
            PoPobraniu();
    };
    if (Pobierz)
        Pobierz(sns.join(QLatin1Char(',')).toLatin1(), pierwszy, ostatni, przelicz,
                std::move(poPobraniu));
    else
        poPobraniu();
}

void TORaportPaliwowy::odswiezRaporty(TDateTime od, TDateTime do_)
{
    // The two tables are refreshed independently. A failure is only reported, and the computation
    // goes on with the records the tables hold.
    if (OdswiezFaktury)
        rpwKomunikatOdswiezenia(OdswiezFaktury(od, do_));
    if (OdswiezGrafik)
        rpwKomunikatOdswiezenia(OdswiezGrafik(od, do_));
}

void TORaportPaliwowy::PoPobraniu()
{
    zablokuj(false);
    TRaportPaliwowyLogika &l = *m_logika;
    // The tables are refreshed over a wider span than the period: for 46328 to 46332, from 46298
    // to 46342.
    odswiezRaporty(l.Pierwszy - 30, l.Ostatni + 10);
    // Taken again here, so a run uses the options in force when its data arrived, not those at the
    // click.
    l.Opcje = m_opcje->Opcje();
    velmo::ui().setBusyCursor(true);
    // the fill shows its own progress (the cache's bar); the computation is one step after it
    l.OznaczIUzupelnij();
    // Must follow the marking and filling above, whose results it computes from.
    l.Oblicz();
    velmo::ui().setBusyCursor(false);
    if (OOGlowneVL)
        OOGlowneVL->UstawPostepOkna(kRodzajOkna, 0, 0);
    OdswiezSiatki();
}

// --- columns --------------------------------------------------------------------------------

bool TORaportPaliwowy::pokazana(Siatka s, int id) const
{
    // A column shows only if both the user's choice and the options allow it, so a column switched
    // off in the options stays hidden even when it is chosen. The options concern only the first
    // grid: id 2 and ids 9 and 10.
    if (!m_wybor[std::size_t(s)].CzyWidoczna(id))
        return false;
    if (s == ZP) {
        if (id == 2 && !m_logika->Opcje.KolTankSys)
            return false;
        if ((id == 9 || id == 10) && !m_logika->Opcje.KolZuzCan)
            return false;
    }
    return true;
}

void TORaportPaliwowy::przygotujWybor(Siatka s)
{
    // The names are added in the order of their ids, because pokazana later asks by id. The list
    // must be complete before Wczytaj applies the saved choice to it.
    velmo::ColumnChoice &w = m_wybor[std::size_t(s)];
    w.Wyczysc();
    w.NazwaPliku = QString::fromLatin1(kRpwPlikiWyboru[s]);
    const auto dodaj = [&w](const auto &nazwy) {
        for (const char *n : nazwy)
            w.DodajKolumne(QString::fromUtf8(n));
    };
    if (s == ZP)
        dodaj(kRpwNazwyZP);
    else if (s == KP)
        dodaj(kRpwNazwyKP);
    else
        dodaj(kRpwNazwyKPPods);
    w.Wczytaj();
}

void TORaportPaliwowy::UstawKolumny(Siatka s, bool zPliku)
{
    velmo::ColumnOrder &k = *m_kolejnosc[std::size_t(s)];
    przygotujWybor(s);
    if (zPliku) {
        // the default order depends on the two column options
        auto nowa = std::make_unique<velmo::ColumnOrder>(rpwSpec(s, m_logika->Opcje));
        nowa->UstawDomyslneSzerokosci();
        // Widths already in use are carried over to the new order. While the window is being built
        // the old list is still empty, so the defaults stay.
        for (int id = 0; id < k.spec().idCount && !k.Lista().empty(); ++id)
            nowa->UstawSzerokosc(id, k.Szerokosc(id));
        // The object behind k is destroyed by this assignment; that is why o is taken anew below
        // and k is not used again.
        m_kolejnosc[std::size_t(s)] = std::move(nowa);
        m_kolejnosc[std::size_t(s)]->PrzygotujKolejnosc();
    } else {
        k.UzupelnijKolejnosc();
    }
    velmo::ColumnOrder &o = *m_kolejnosc[std::size_t(s)];
    o.OdfiltrujKolumny([this, s](int id) { return pokazana(s, id); });
}

int TORaportPaliwowy::liczbaWierszy(Siatka s) const
{
    std::size_t n = 0;
    if (s == ZP)
        n = m_logika->WierszeZP().size();
    else if (s == KP)
        n = m_logika->WierszeKP().size();
    else
        n = m_logika->Podsumowania().size();
    // The cell functions are therefore also asked about a row with no data behind it, and the
    // double-click handlers compare with the real number of rows instead.
    return std::max(1, int(n)); // an empty page shows one empty row
}

void TORaportPaliwowy::komorka(Siatka s, int pozycja, int wiersz, TKomorkaDruku &k) const
{
    // Positions count only the columns shown, so they have to be translated before the logic,
    // which knows ids, can answer.
    const int id = m_kolejnosc[std::size_t(s)]->KolumnaNaPozycji(pozycja);
    if (s == ZP)
        m_logika->TekstKomorkiZP(id, wiersz, k);
    else if (s == KP)
        m_logika->TekstKomorkiKP(id, wiersz, k);
    else
        m_logika->TekstKomorkiKPPods(id, wiersz, k);
}

void TORaportPaliwowy::dopasuj(Siatka s)
{
    velmo::ColumnOrder &o = *m_kolejnosc[std::size_t(s)];
    velmo::ReportGridView *e = m_ekrany[std::size_t(s)];
    // The summary has no notes column, so -1 is passed for it.
    const int uwagi = s == ZP ? kRpwUwagiZP : s == KP ? kRpwUwagiKP : -1;
    e->fitColumns(uwagi >= 0 ? o.PozycjaKolumny(uwagi) : -1);
    // The fitting changes the widths, so the actual ones are read back in order of position and
    // stored; KolumnaPrzesunieta restores them from there.
    std::vector<int> szer;
    for (int p = 0; p < o.LiczbaKolumn(); ++p)
        szer.push_back(e->table()->columnWidth(p));
    o.ZapiszSzerokosciKolumn(szer);
}

void TORaportPaliwowy::OdswiezSiatki()
{
    // All three grids are set, also those on hidden pages. The models get only the counts and a
    // function that reads cells on demand, so this has to follow any change in the number of rows
    // or columns.
    for (int i = 0; i < 3; ++i) {
        const auto s = Siatka(i);
        velmo::ColumnOrder &o = *m_kolejnosc[std::size_t(i)];
        m_modele[std::size_t(i)]->Ustaw(
                o.LiczbaKolumn(), liczbaWierszy(s),
                [this, s](int k, int w, TKomorkaDruku &c) { komorka(s, k, w, c); });
        // Fitted after the model has its new columns, since the widths are read by position.
        dopasuj(s);
    }
}

void TORaportPaliwowy::KolumnaPrzesunieta(Siatka s, int z, int na)
{
    // A refused move needs nothing more, because the header has already been put back. If the file
    // can't be saved the user is warned, but the new order still holds in this window.
    velmo::ColumnOrder &o = *m_kolejnosc[std::size_t(s)];
    if (!o.PrzesunKolumne(z, na))
        return;
    if (!o.ZapiszKolejnosc())
        velmo::ui().showMessage(QStringLiteral("Nie udało się zapisać kolejności kolumn"),
                                QStringLiteral("Uwaga"), velmo::MessageKind::Warning);
    const int n = o.LiczbaKolumn();
    m_modele[std::size_t(s)]->Ustaw(n, liczbaWierszy(s), [this, s](int k, int w, TKomorkaDruku &c) {
        komorka(s, k, w, c);
    });
    // Widths belong to ids, so each one follows its column to the new place; nothing is fitted
    // again.
    for (int p = 0; p < n; ++p)
        m_ekrany[std::size_t(s)]->table()->setColumnWidth(p, o.Szerokosc(o.KolumnaNaPozycji(p)));
}

void TORaportPaliwowy::BitBtn5Click()
{
    if (!wolny())
        return;
    const Siatka s = Aktywna();
    // The choice is read from its file again, so the dialog starts from what was last saved.
    przygotujWybor(s);
    if (PokazWyborKolumn && PokazWyborKolumn(m_wybor[std::size_t(s)])) {
        // the chooser wrote its file: the order stays, the columns shown follow the choice
        m_kolejnosc[std::size_t(s)]->UzupelnijKolejnosc();
        m_kolejnosc[std::size_t(s)]->OdfiltrujKolumny(
                [this, s](int id) { return pokazana(s, id); });
    }
    OdswiezSiatki();
}

void TORaportPaliwowy::BitBtn1Click()
{
    if (!wolny() || !PokazOpcje)
        return;
    if (!PokazOpcje())
        return;
    // Copied before the columns are filtered, because pokazana looks at the logic's options.
    m_logika->Opcje = m_opcje->Opcje();
    const Siatka s = Aktywna();
    przygotujWybor(s);
    // The list is completed before it is filtered, so that a column just switched on has a place
    // in it.
    m_kolejnosc[std::size_t(s)]->UzupelnijKolejnosc();
    m_kolejnosc[std::size_t(s)]->OdfiltrujKolumny([this, s](int id) { return pokazana(s, id); });
    OdswiezSiatki();
    // New options may change the figures as well as the columns, so the whole report is computed
    // again.
    bWyznaczClick();
}

// --- notes and clicks ---------------------------------------------------------------------------

void TORaportPaliwowy::EkranZPDblClick(int wiersz, int pozycja)
{
    TRaportPaliwowyLogika &l = *m_logika;
    // Rows count from 1, and position is that of a shown column. The single empty row of an empty
    // page fails the size check, and a click outside the notes column does nothing.
    if (wiersz < 1 || wiersz > int(l.WierszeZP().size()) || !EdytujUwage
        || m_kolejnosc[ZP]->KolumnaNaPozycji(pozycja) != kRpwUwagiZP)
        return;
    TRekWierszZP &w = *l.WierszZP(wiersz - 1);
    // Only rows of kinds 1 and 2 carry a note.
    if (w.Rodzaj != 1 && w.Rodzaj != 2)
        return;
    if (rpwEdytujUwage(EdytujUwage, 6, l.IdPojazdu, w))
        OdswiezSiatki();
}

void TORaportPaliwowy::EkranKPDblClick(int wiersz, int pozycja)
{
    TRaportPaliwowyLogika &l = *m_logika;
    if (wiersz < 1 || wiersz > int(l.WierszeKP().size()) || !EdytujUwage
        || m_kolejnosc[KP]->KolumnaNaPozycji(pozycja) != kRpwUwagiKP)
        return;
    TRekWierszKP &w = *l.WierszKP(wiersz - 1);
    // These rows may belong to different vehicles, so the note is stored under the row's own
    // vehicle; the first page uses the one vehicle chosen.
    if (rpwEdytujUwage(EdytujUwage, 7, w.IdPojazdu, w))
        OdswiezSiatki();
}

void TORaportPaliwowy::EkranKPPodsDblClick(int wiersz, int pozycja)
{
    TRaportPaliwowyLogika &l = *m_logika;
    // Row 0 is the heading and sorts. The logic needs the column's id, while the model marks the
    // sorted column by its position.
    if (wiersz == 0) {
        l.KliknijNaglowek(m_kolejnosc[KPPods]->KolumnaNaPozycji(pozycja));
        m_modele[KPPods]->UstawKolumneSortowania(pozycja);
    } else if (wiersz <= int(l.Podsumowania().size())) {
        // The logic counts rows from 0. When it reports false there is nothing to redraw.
        if (!l.OtworzWiersz(wiersz - 1))
            return;
    } else {
        return;
    }
    OdswiezSiatki();
}

// --- output ---------------------------------------------------------------------------------

QString TORaportPaliwowy::okres() const
{
    return QStringLiteral("Okres: ") + rpwData(m_logika->Pierwszy) + QStringLiteral("  -   ")
           + rpwData(m_logika->Ostatni);
}

QStringList TORaportPaliwowy::TytulyPDF() const
{
    switch (Aktywna()) {
    case ZP:
        return {QStringLiteral("Raport paliwowy z faktur"),
                QStringLiteral("Pojazd ") + ePojazd->text(), okres()};
    case KP:
        return {QStringLiteral("Raport kosztów"), okres()};
    // Leaves the switch for the common return below, which also gives the function a value on each
    // path.
    case KPPods:
        break;
    }
    return {QStringLiteral("Raport kosztów - podsumowanie"), okres()};
}

QString TORaportPaliwowy::TytulCSV() const
{
    if (Aktywna() != KPPods)
        return {};
    return QStringLiteral("Raport kosztów: Podsumowanie  ") + okres();
}

bool TORaportPaliwowy::ZapiszPDF(const QString &plik, TDrukPDFRdzen &pdf)
{
    // The exporter is passed in and may be shared, so the counts and the cell function are set
    // anew for each export. Only a saved file gives true; other outcomes count as false.
    const Siatka s = Aktywna();
    pdf.LiczbaKolumn = m_kolejnosc[std::size_t(s)]->LiczbaKolumn();
    pdf.OstatniWiersz = liczbaWierszy(s);
    pdf.Komorka = [this, s](int k, int w, TKomorkaDruku &c) {
        komorka(s, k, w, c);
    };
    return pdf.Eksportuj(TytulyPDF(), false, plik) == WynikEksportu::Zapisany;
}

bool TORaportPaliwowy::ZapiszCSV(const QString &plik, TDrukPDFRdzen &pdf)
{
    const Siatka s = Aktywna();
    pdf.LiczbaKolumn = m_kolejnosc[std::size_t(s)]->LiczbaKolumn();
    pdf.OstatniWiersz = liczbaWierszy(s);
    pdf.Komorka = [this, s](int k, int w, TKomorkaDruku &c) {
        komorka(s, k, w, c);
    };
    // Only the summary has a title in the CSV; for the other grids an empty one replaces any title
    // left from an earlier export.
    pdf.TytulCSV = TytulCSV();
    return pdf.ZapiszCSV(plik);
}

void TORaportPaliwowy::BitBtn2Click()
{
    if (ODrukPDF)
        ZapiszPDF(QString(), *ODrukPDF);
}

void TORaportPaliwowy::BitBtn3Click()
{
    if (!ODrukPDF)
        return;
    // The name is asked for before the busy cursor appears; an empty name ends the export without
    // a message.
    const QString plik = ODrukPDF->NazwaPlikuCSV();
    if (plik.isEmpty())
        return;
    velmo::ui().setBusyCursor(true);
    const bool ok = ZapiszCSV(plik, *ODrukPDF);
    velmo::ui().setBusyCursor(false);
    if (!ok)
        velmo::ui().showMessage(
                QStringLiteral("Nie można zapisać pliku %1: %2").arg(plik, ODrukPDF->OstatniBlad()),
                QStringLiteral("Błąd zapisu pliku"), velmo::MessageKind::Error);
}

bool TORaportPaliwowy::Wydruk(TODrukowanieTekstowe &druk)
{
    const Siatka s = Aktywna();
    // One row more than the data, for the heading in row 0: an empty page gives two rows.
    druk.WypelnijZKomorek(liczbaWierszy(s) + 1, m_kolejnosc[std::size_t(s)]->LiczbaKolumn(),
                          [this, s](int k, int w, TKomorkaDruku &c) {
                              komorka(s, k, w, c);
                              // Set after komorka, which may have coloured the cell: the direct
                              // print has a white background throughout.
                              c.Tlo = velmo::kKolorBialy;
                          });
    // When the print isn't started nothing is drawn; the title and the period are filled in only
    // afterwards.
    if (!druk.Rozpocznij(false))
        return false;
    druk.Tytul
            = s == ZP   ? QStringLiteral("Raport paliwowy z faktur dla pojazdu: ") + ePojazd->text()
              : s == KP ? QStringLiteral("Raport kosztów")
                        : QStringLiteral("Raport kosztów - podsumowanie");
    druk.OkresOd = rpwData(m_logika->Pierwszy).left(20);
    druk.OkresDo = rpwData(m_logika->Ostatni).left(20);
    druk.Drukuj();
    return true;
}

void TORaportPaliwowy::BitBtn4Click()
{
    if (ODrukowanieTekstowe)
        Wydruk(*ODrukowanieTekstowe);
}

void TORaportPaliwowy::BitBtn7Click()
{
    if (OOGlowneVL)
        OOGlowneVL->PokazDokument(QStringLiteral("doc/Tutorial21.pdf"));
}

// --- the period clipboard -------------------------------------------------------------------

void TORaportPaliwowy::Kopiujprzedziadat1Click()
{
    if (!wolny() || !oglowny)
        return;
    odczytajOkres();
    Toglowny::TOkresSchowka o;
    o.Od = m_logika->Pierwszy;
    // The period is copied up to the last second of its last day: 46332 becomes 46332 at 23:59:59.
    // Pasting rounds down to whole days, so the same last day comes back.
    o.Do = m_logika->Ostatni + 1.0 - 1.0 / 86400;
    // Only the first vehicle of the list is copied. An empty list reads as 0, and then no name is
    // looked up.
    o.IdPojazdu = m_logika->ListaPojazdow.section(QLatin1Char(','), 0, 0).toInt();
    o.NazwaPojazdu = o.IdPojazdu > 0 && m_logika->NazwaPojazdu ? m_logika->NazwaPojazdu(o.IdPojazdu)
                                                               : QString();
    oglowny->KopiujOkres(o);
}

void TORaportPaliwowy::Wstawprzedziadat1Click()
{
    if (!wolny() || !oglowny)
        return;
    Toglowny::TOkresSchowka o;
    const Toglowny::TWstawienie w = oglowny->WstawOkres(o);
    // Without a period on the clipboard nothing changes; a vehicle is taken over only if one came
    // with it.
    if (!w.okres)
        return;
    UstawOkres(o.Od, o.Do);
    if (w.pojazd)
        UstawPojazd(o.IdPojazdu, o.NazwaPojazdu); // the rows stay
}

// --- the window -----------------------------------------------------------------------------

bool TORaportPaliwowy::eventFilter(QObject *watched, QEvent *event)
{
    // The release is consumed here, so the line edit doesn't handle it as well.
    if (watched == ePojazd && event->type() == QEvent::MouseButtonRelease) {
        ePojazdClick();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void TORaportPaliwowy::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // A spontaneous event comes from the window system, for instance when a minimised window
    // returns. Sorting, placement and the entry on the window bar are set only when the program
    // itself shows the window.
    if (event->spontaneous())
        return;
    m_logika->KolumnaSortowania = 0;
    m_logika->Malejaco = false;
    velmo::placeUnderMainWindow(this);
    velmo::registerOnWindowBar(this, QStringLiteral("Koszty"), false, kRodzajOkna);
}

void TORaportPaliwowy::closeEvent(QCloseEvent *event)
{
    // The counterpart of the registration in showEvent, so the next show can register the window
    // again.
    velmo::unregisterFromWindowBar(this);
    QWidget::closeEvent(event);
}

namespace velmo {

void registerCostReportWindow()
{
    // One window is reused by later calls. Should its owner delete it, the destroyed signal clears
    // the pointer and the next call makes a new one instead of returning a dangling pointer.
    static TORaportPaliwowy *okno = nullptr;
    registerCommandWindow(QStringLiteral("TORaportPaliwowy"), [](QWidget *owner) -> QWidget * {
        if (!okno) {
            okno = new TORaportPaliwowy(owner);
            QObject::connect(okno, &QObject::destroyed, [] { okno = nullptr; });
        }
        return okno;
    });
}

} // namespace velmo
