#include "fleet/ui/DniSpec_Synchro.h"

#include "reporting/output/FunkcjaKomorki.h"
#include "reporting/ui/output/ListaSynchroWidok.h"
#include "reporting/ui/output/ReportGridView.h"
#include "tables/BXML_DniSpecjalne.h"

#include <QFontMetrics>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QMouseEvent>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

using namespace velmo;
using namespace dnispec;

TODniSpec_Synchro::TODniSpec_Synchro(TOBXML_DzienSpec &tabela, QWidget *parent,
                                     TDniSpecSynchroLogika::TUslugi uslugi)
    : QDialog(parent)
    , Logika(tabela, std::move(uslugi))
{
    setObjectName(QStringLiteral("TODniSpec_Synchro"));
    setWindowTitle(QStringLiteral("Synchronizacja"));
    setModal(true);
    auto *body = new QVBoxLayout(this);
    body->setContentsMargins(6, 6, 6, 6);
    body->setSpacing(6);

    auto *marks = new QHBoxLayout();
    Button4 = new QPushButton(QStringLiteral("Zaznacz niezsynchronizowane"), this);
    bZaznaczALL = new QPushButton(QStringLiteral("Zaznacz wszystkie"), this);
    bOdznaczALL = new QPushButton(QStringLiteral("Odznacz wszystkie"), this);
    for (QPushButton *b : {Button4, bZaznaczALL, bOdznaczALL}) {
        b->setAutoDefault(false);
        marks->addWidget(b);
    }
    marks->addStretch(1);
    body->addLayout(marks);

    Ekran = new ReportGridView(this);
    Ekran->setObjectName(QStringLiteral("Ekran"));
    ModelEkranu = new grid::TModelFunkcjiKomorek(Ekran);
    ModelEkranu->Ustaw(TDniSpecSynchroLogika::LiczbaKolumn, 0,
                       [this](int kolumna, int wiersz, TKomorkaDruku &k) {
                           if (wiersz == 0) {
                               k.Rozmiar = 10;
                               k.Tekst = TDniSpecSynchroLogika::Naglowek(kolumna);
                               return;
                           }
                           k.Rozmiar = 10;
                           k.Tekst = Logika.Tekst(kolumna, wiersz - 1);
                           k.Tlo = Logika.Tlo(wiersz - 1);
                           k.Kolor = kKolorCzarny;
                       });
    Ekran->setModel(ModelEkranu);
    Ekran->setHeaderGradient(kolorRGB(242, 0, 71), kolorRGB(199, 0, 66));
    Ekran->setFooterEnabled(false);
    // the rows keep their own colours, as in the other synchronisation lists: the style's
    // selection would hide whether the current row is marked
    Ekran->setSelectionShade(100);
    QTableView *t = Ekran->table();
    // the header sorts through the logic's own rule, not the view's toggling
    t->setSortingEnabled(false);
    t->setSelectionBehavior(QAbstractItemView::SelectRows);
    t->setSelectionMode(QAbstractItemView::SingleSelection);
    t->setEditTriggers(QAbstractItemView::NoEditTriggers);
    t->horizontalHeader()->setSectionsMovable(false);
    t->horizontalHeader()->setSectionsClickable(true);
    Ekran->applyLayout();
    t->verticalHeader()->setMinimumSectionSize(16);
    t->verticalHeader()->setDefaultSectionSize(18);
    for (int k = 0; k < TDniSpecSynchroLogika::LiczbaKolumn; ++k)
        t->setColumnWidth(k, TDniSpecSynchroLogika::kSzerokosci[k]);
    // the design widths were measured in a narrower font: a day must show whole
    QFont f = t->font();
    f.setPointSize(10);
    const int dzien = QFontMetrics(f).horizontalAdvance(QStringLiteral("2026-12-31")) + 14;
    if (t->columnWidth(TDniSpecSynchroLogika::KolDzien) < dzien)
        t->setColumnWidth(TDniSpecSynchroLogika::KolDzien, dzien);
    Ekran->widenToHeadings();
    t->horizontalHeader()->setStretchLastSection(true);
    body->addWidget(Ekran, 1);
    connect(t->horizontalHeader(), &QHeaderView::sectionClicked, this,
            [this](int kolumna) { Logika.KliknijNaglowek(kolumna); });
    t->viewport()->installEventFilter(this);
    Logika.wybierz = [t](int wiersz) {
        t->setCurrentIndex(t->model()->index(wiersz, 0));
    };

    Button1 = new QPushButton(QStringLiteral("Eksportuj wybrane na serwer ->"), this);
    Button2 = new QPushButton(QStringLiteral("Kasuj wybrane i usuń z serwera"), this);
    Button5 = new QPushButton(QStringLiteral("Importuj z serwera <-"), this);
    Button3 = new QPushButton(QStringLiteral("Zamknij"), this);
    auto *actions = new QHBoxLayout();
    for (QPushButton *b : {Button1, Button2, Button5}) {
        b->setAutoDefault(false);
        actions->addWidget(b);
    }
    actions->addStretch(1);
    Button3->setAutoDefault(false);
    actions->addWidget(Button3);
    body->addLayout(actions);

    connect(Button4, &QPushButton::clicked, this, [this] { Logika.ZaznaczNiezsynchronizowane(); });
    connect(bZaznaczALL, &QPushButton::clicked, this, [this] { Logika.ZaznaczWszystkie(true); });
    connect(bOdznaczALL, &QPushButton::clicked, this, [this] { Logika.ZaznaczWszystkie(false); });
    connect(Button1, &QPushButton::clicked, this,
            [this] { naSerwerze([this] { Logika.Eksportuj(); }); });
    connect(Button2, &QPushButton::clicked, this,
            [this] { naSerwerze([this] { Logika.Usun(); }); });
    connect(Button5, &QPushButton::clicked, this,
            [this] { naSerwerze([this] { Logika.Importuj(); }); });
    connect(Button3, &QPushButton::clicked, this, &QDialog::accept);

    Logika.WierszeZmienione = [this] {
        pokazWiersze();
    };
    // the design's five columns and the room of the buttons
    resize(880, 560);
}

TODniSpec_Synchro::~TODniSpec_Synchro()
{
    Logika.WierszeZmienione = {};
    Logika.wybierz = {};
}

void TODniSpec_Synchro::pokazWiersze()
{
    synchrolista::PokazWiersze(Ekran, ModelEkranu, Logika);
}

void TODniSpec_Synchro::naSerwerze(const std::function<void()> &praca)
{
    synchrolista::NaSerwerze(
            {Button4, bZaznaczALL, bOdznaczALL, Button1, Button2, Button5, Button3}, praca);
}

void TODniSpec_Synchro::FormShow()
{
    Logika.Pokaz();
}

void TODniSpec_Synchro::showEvent(QShowEvent *event)
{
    FormShow();
    QDialog::showEvent(event);
}

bool TODniSpec_Synchro::eventFilter(QObject *watched, QEvent *event)
{
    QTableView *t = Ekran->table();
    if (watched == t->viewport())
        synchrolista::ZdarzenieMyszy(t, event, Logika);
    return QDialog::eventFilter(watched, event);
}
