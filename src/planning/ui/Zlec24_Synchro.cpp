#include "planning/ui/Zlec24_Synchro.h"

#include "reporting/output/FunkcjaKomorki.h"
#include "reporting/ui/output/ListaSynchroWidok.h"
#include "reporting/ui/output/ReportGridView.h"
#include "tables/BXML_Zlec24_Zlec.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QMouseEvent>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

using namespace velmo;

TOZlec24_Synchro::TOZlec24_Synchro(TOBXML_Zlec24_Zlec &tabela, QWidget *parent)
    : QDialog(parent)
    , Logika(tabela)
{
    setObjectName(QStringLiteral("TOZlec24_Synchro"));
    setWindowTitle(QStringLiteral("Synchronizacja z serwerem"));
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
    ModelEkranu->Ustaw(TZlec24SynchroLogika::LiczbaKolumn, 0,
                       [this](int kolumna, int wiersz, TKomorkaDruku &k) {
                           if (wiersz == 0) {
                               k.Tekst = TZlec24SynchroLogika::Naglowek(kolumna);
                               return;
                           }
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
    for (int k = 0; k < TZlec24SynchroLogika::LiczbaKolumn; ++k)
        t->setColumnWidth(k, TZlec24SynchroLogika::kSzerokosci[k]);
    // the design widths were measured in a narrower font: a day must show whole
    const int dzien = t->fontMetrics().horizontalAdvance(QStringLiteral("2026-12-31")) + 12;
    if (t->columnWidth(TZlec24SynchroLogika::KolDzien) < dzien)
        t->setColumnWidth(TZlec24SynchroLogika::KolDzien, dzien);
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
    // the design's six columns and the room of the buttons
    resize(1010, 560);
}

TOZlec24_Synchro::~TOZlec24_Synchro()
{
    Logika.WierszeZmienione = {};
    Logika.wybierz = {};
}

void TOZlec24_Synchro::pokazWiersze()
{
    synchrolista::PokazWiersze(Ekran, ModelEkranu, Logika);
}

void TOZlec24_Synchro::naSerwerze(const std::function<void()> &praca)
{
    synchrolista::NaSerwerze(
            {Button4, bZaznaczALL, bOdznaczALL, Button1, Button2, Button5, Button3}, praca);
}

void TOZlec24_Synchro::FormShow()
{
    Logika.Pokaz();
}

void TOZlec24_Synchro::showEvent(QShowEvent *event)
{
    FormShow();
    QDialog::showEvent(event);
}

bool TOZlec24_Synchro::eventFilter(QObject *watched, QEvent *event)
{
    QTableView *t = Ekran->table();
    if (watched == t->viewport())
        synchrolista::ZdarzenieMyszy(t, event, Logika);
    return QDialog::eventFilter(watched, event);
}
