/*
 * Shows vehicle events as a calendar and a table over one shared Logika, so both work on the same
 * event store. The constructor installs the name and number look-ups in Logika, builds the
 * widgets, then creates the data with Logika.Utworz and sets the weekly view. A vehicle choice
 * runs from the shared picker through UstawWybranePojazdy into Logika, whose description comes
 * back as the field's text. The table's menu actions keep raw event pointers for later use. The
 * window is reached through one global pointer, which the factory fills and the destructor clears.
 */
#include "fleet/ui/TerminarzPojazdow.h"

#include "agriculture/ui/Qarn_WyborPojazdow2.h"
#include "core/Oglowny.h"
#include "core/RoboczeKomunikaty.h"
#include "events/CacheDanychB.h"
#include "platform/UiServices.h"
#include "server/WarstwaBaz.h"
#include "shell/ui/OGlowneVL.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSplitter>
#include <QTableView>
#include <QVBoxLayout>

using namespace velmo;
using namespace velmo::kalendarz;

TOTerminarzPojazdow *OTerminarzPojazdow = nullptr;

namespace {

// Returns pairs of SN and display name, or an empty list without the database layer. Without the
// cache the number serves as the name: SN 17 gives "17".
std::vector<std::pair<std::int32_t, QString>> tpoPojazdyBazy()
{
    std::vector<std::pair<std::int32_t, QString>> v;
    if (!OWarstwaBaz)
        return v;
    for (const auto &p : OWarstwaBaz->Pojazdy())
        v.emplace_back(p->SN, OCacheDanychB ? OCacheDanychB->NazwaPojazduZSN(p->SN)
                                            : QString::number(p->SN));
    return v;
}

} // namespace

TOTerminarzPojazdow::TOTerminarzPojazdow(QWidget *parent, const QString &katalogBaz,
                                         const std::vector<std::pair<std::int32_t, QString>> *pojazdy)
    : QWidget(parent, Qt::Window)
    , Logika(katalogBaz.isEmpty() && oglowny ? oglowny->KatalogBaz : katalogBaz)
{
    setObjectName(QStringLiteral("TOTerminarzPojazdow"));
    setWindowTitle(QStringLiteral("Terminarz pojazdów"));
    // The globals are tested on each call, so a cache created after this window is still used.
    Logika.NazwaPojazduZSN = [](std::int32_t sn) {
        return OCacheDanychB ? OCacheDanychB->NazwaPojazduZSN(sn) : QString::number(sn);
    };
    Logika.SNPojazdu = [](std::int32_t id) {
        return OWarstwaBaz ? OWarstwaBaz->SNPojazdu(id) : id;
    };
    if (pojazdy) {
        // The lambda outlives the constructor call, so it carries its own copy of the list; the
        // caller's vector may be gone by then. An SN not on the list is shown as its number.
        const auto lista = *pojazdy;
        Logika.NazwaPojazduZSN = [lista](std::int32_t sn) {
            for (const auto &[s, n] : lista)
                if (s == sn)
                    return n;
            return QString::number(sn);
        };
    }

    auto *v = new QVBoxLayout(this);
    v->setContentsMargins(4, 4, 4, 4);
    auto *gora = new QHBoxLayout;
    bWybierzWidok = new QPushButton(QStringLiteral("Tygodniowy"), this);
    MenuWidoku = new QMenu(this);
    for (RodzajWidoku w : {RodzajWidoku::Dzienny, RodzajWidoku::Tygodniowy,
                           RodzajWidoku::Miesieczny, RodzajWidoku::Roczny,
                           RodzajWidoku::LiniaCzasu})
        MenuWidoku->addAction(TKalendarz::NazwaWidoku(w), this, [this, w] { UstawWidok(w); });
    bWybierzWidok->setMenu(MenuWidoku);
    bWybierzWidok->setMinimumWidth(130);
    eWybierzPojazdy = new QLineEdit(this);
    eWybierzPojazdy->setReadOnly(true);
    eWybierzPojazdy->setPlaceholderText(QStringLiteral("Wybierz pojazdy"));
    eWybierzPojazdy->setText(QStringLiteral("Wybierz pojazdy"));
    eWybierzPojazdy->setMaximumWidth(260);
    eWybierzPojazdy->installEventFilter(this);
    auto *bPojazdy = new QPushButton(QStringLiteral("..."), this);
    bPojazdy->setFixedWidth(30);
    connect(bPojazdy, &QPushButton::clicked, this, &TOTerminarzPojazdow::WybierzPojazdyClick);
    bCSV = new QPushButton(QStringLiteral("-> CSV"), this);
    connect(bCSV, &QPushButton::clicked, this, &TOTerminarzPojazdow::CSVClick);
    gora->addWidget(new QLabel(QStringLiteral("Widok:"), this));
    gora->addWidget(bWybierzWidok);
    gora->addSpacing(12);
    gora->addWidget(eWybierzPojazdy);
    gora->addWidget(bPojazdy);
    gora->addStretch(1);
    gora->addWidget(bCSV);
    v->addLayout(gora);

    auto *split = new QSplitter(Qt::Vertical, this);
    Kalendarz = new TKalendarz(Logika.Kalendarz, split);
    auto *pb = new QVBoxLayout(Kalendarz->PanelPrzyciskow);
    pb->setContentsMargins(0, 6, 0, 0);
    bEksport = new QPushButton(QStringLiteral("Eksportuj na serwer"), Kalendarz->PanelPrzyciskow);
    bImport = new QPushButton(QStringLiteral("Importuj z serwera"), Kalendarz->PanelPrzyciskow);
    pb->addWidget(bEksport);
    pb->addWidget(bImport);
    connect(bEksport, &QPushButton::clicked, this, &TOTerminarzPojazdow::EksportClick);
    connect(bImport, &QPushButton::clicked, this, &TOTerminarzPojazdow::ImportClick);
    connect(Kalendarz, &TKalendarz::widokZmieniony, this, [this] {
        bWybierzWidok->setText(TKalendarz::NazwaWidoku(Kalendarz->Obszar->Widok()));
    });

    Model = new TTerminarzSiatkaModel(Logika, this);
    Siatka = new QTableView(split);
    Siatka->setModel(Model);
    Siatka->setSelectionBehavior(QAbstractItemView::SelectRows);
    Siatka->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Siatka->verticalHeader()->hide();
    Siatka->verticalHeader()->setDefaultSectionSize(22);
    Siatka->horizontalHeader()->setDefaultSectionSize(110);
    // Columns from kWidoczne on stay in the model but out of sight. This has to follow setModel,
    // since the header has no sections before it.
    for (int c = TTerminarzSiatkaModel::kWidoczne; c < Model->columnCount(); ++c)
        Siatka->setColumnHidden(c, true);
    Siatka->setColumnWidth(0, 200);
    Siatka->setColumnWidth(1, 150);
    Siatka->setColumnWidth(2, 150);
    Siatka->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(Siatka, &QTableView::customContextMenuRequested, this,
            &TOTerminarzPojazdow::menuSiatki);
    connect(Siatka, &QTableView::doubleClicked, this, [this](const QModelIndex &i) {
        Kalendarz->OtworzZdarzenie(Model->ZdarzenieWiersza(i.row()));
    });
    // Adding them again fixes the order: the calendar becomes index 0 and the grid index 1, as the
    // stretch factors expect.
    split->addWidget(Kalendarz);
    split->addWidget(Siatka);
    split->setStretchFactor(0, 3);
    split->setStretchFactor(1, 1);
    v->addWidget(split, 1);
    MenuSiatki = new QMenu(this);

    // A null pointer selects the database's vehicles; a list that was passed is used even when
    // empty.
    Logika.Utworz(pojazdy ? *pojazdy : tpoPojazdyBazy());
    UstawWidok(RodzajWidoku::Tygodniowy);
    resize(1200, 760);
}

TOTerminarzPojazdow::~TOTerminarzPojazdow()
{
    // A second instance may be destroyed without losing the pointer to the shared one.
    if (OTerminarzPojazdow == this)
        OTerminarzPojazdow = nullptr;
}

void TOTerminarzPojazdow::UstawWidok(RodzajWidoku w)
{
    Kalendarz->UstawWidok(w);
    bWybierzWidok->setText(TKalendarz::NazwaWidoku(w));
}

void TOTerminarzPojazdow::UstawWybranePojazdy(const std::vector<std::int32_t> &id)
{
    Logika.UstawWybranePojazdy(id);
    eWybierzPojazdy->setText(Logika.OpisWyboru());
}

// Fills the shared picker's Dane, runs it modally and reads the answer from the same record. The
// selection left by an earlier use has to be cleared before the current one is put in, or the two
// would mix.
void TOTerminarzPojazdow::WybierzPojazdyClick()
{
    if (!OQarn_WyborPojazdow2)
        return;
    auto &d = OQarn_WyborPojazdow2->Dane;
    d.TrybWyboru = 'W';
    d.PomijanyPojazd = 0;
    d.WyczyscWybrane();
    for (const auto &[id, sn] : Logika.WybranePojazdy())
        d.Wybrane.push_back({id, 0});
    OQarn_WyborPojazdow2->exec();
    // Wynik of 0 keeps the former choice; otherwise the picked ids replace it as a whole, even
    // with an empty list.
    if (d.Wynik == 0)
        return;
    std::vector<std::int32_t> id;
    for (const TRekWybranyPojazd &w : d.Wybrane)
        id.push_back(w.IdPojazdu);
    UstawWybranePojazdy(id);
}

void TOTerminarzPojazdow::CSVClick()
{
    const QString plik = ui().chooseSaveFile(QStringLiteral("Podaj plik CSV"),
                                             QStringLiteral("CSV (*.csv)"), QStringLiteral("csv"));
    if (plik.isEmpty())
        return;
    QString blad;
    if (!Logika.ZapiszCSV(plik, &blad))
        Robocze::Komunikat(QStringLiteral("Nie można zapisać pliku ") + plik + QStringLiteral(": ")
                                   + blad,
                           QStringLiteral("Uwaga"));
}

void TOTerminarzPojazdow::menuSiatki(const QPoint &p)
{
    // Past the last row indexAt gives an invalid index with row -1; no menu opens when the model
    // returns no event.
    TZdarzenie *z = Model->ZdarzenieWiersza(Siatka->indexAt(p).row());
    if (!z)
        return;
    MenuSiatki->clear();
    MenuSiatki->addAction(QStringLiteral("Otwórz"), this, [this, z] { Kalendarz->OtworzZdarzenie(z); });
    QMenu *et = MenuSiatki->addMenu(QStringLiteral("Etykieta"));
    for (const TEtykieta &e : Logika.Kalendarz.Etykiety()) {
        QPixmap px(12, 12);
        px.fill(e.Kolor);
        et->addAction(QIcon(px), e.Nazwa, this, [this, z, c = e.Kolor] {
            // popup does not block, so the event may have been removed before an entry is chosen;
            // the pointer is looked up in the calendar before it is used.
            if (!Logika.Kalendarz.Zawiera(z))
                return;
            z->Etykieta = c;
            Logika.Kalendarz.Zmien(z);
        });
    }
    MenuSiatki->addSeparator();
    MenuSiatki->addAction(QStringLiteral("Usuń"), this, [this, z] {
        if (Logika.Kalendarz.Zawiera(z))
            Logika.Kalendarz.Usun(z);
    });
    MenuSiatki->popup(Siatka->viewport()->mapToGlobal(p));
}

bool TOTerminarzPojazdow::eventFilter(QObject *o, QEvent *e)
{
    if (o == eWybierzPojazdy && e->type() == QEvent::MouseButtonRelease) {
        WybierzPojazdyClick();
        return true;
    }
    return QWidget::eventFilter(o, e);
}

void TOTerminarzPojazdow::showEvent(QShowEvent *e)
{
    QWidget::showEvent(e);
    if (OOGlowneVL) {
        velmo::placeUnderMainWindow(this);
        OOGlowneVL->DodajPrzyciskOkna(this, windowTitle(), false, kRodzajOkna);
    }
}

void TOTerminarzPojazdow::closeEvent(QCloseEvent *e)
{
    // Takes back the bar button added by showEvent; the window object is not deleted here and can
    // be shown again.
    if (OOGlowneVL)
        OOGlowneVL->UsunPrzyciskOkna(this);
    QWidget::closeEvent(e);
}

namespace velmo {

// The factory creates the window once and returns it on later calls, so the owner of the first
// call stays the parent. If the window is destroyed, the cleared global makes the next call build
// a new one.
void registerVehicleSchedulerWindow()
{
    registerCommandWindow(QStringLiteral("TOTerminarzPojazdow"), [](QWidget *owner) -> QWidget * {
        if (!OTerminarzPojazdow)
            OTerminarzPojazdow = new TOTerminarzPojazdow(owner);
        return OTerminarzPojazdow;
    });
}

} // namespace velmo
