/*
 * Two modal dialogs for refuelling invoices: a window with the filtered list and a form for one
 * invoice. The window holds no invoice data in its widgets: Logika owns the table, the filter and
 * the marks, and the grid asks it for each cell through a callback. Most handlers follow one path:
 * read the filter controls into Logika, let Logika do the work, then rebuild the grid and put the
 * current row back. The form trades a TDaneTankowania with the window, and its texts are checked
 * by the same logic class. Showing the window loads the table and closing it releases the
 * open-editor marker, so handlers expect FormShow to have run.
 */
#include "costs/ui/FakturyTankowan.h"

#include "core/RoboczeKomunikaty.h"
#include "core/TColor.h"
#include "core/ui/DialogLayout.h"
#include "core/ui/RoboczeKontrolki.h"
#include "costs/ui/FakturyTankowan_ImportCSV.h"
#include "events/CacheDanychB.h"
#include "platform/UiServices.h"
#include "reporting/output/FunkcjaKomorki.h"
#include "reporting/ui/output/ReportGridView.h"
#include "shell/WyborPojazdow2.h"
#include "shell/ui/OGlowneVL.h"
#include "shell/ui/WprowadzCzas.h"
#include "shell/ui/WprowadzDate.h"
#include "shell/ui/WyborPojazdow2.h"
#include "tables/OtwarteEdytory.h"
#include "tables/ui/ExpImpXML_Opcje.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QShowEvent>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace {

const char *const kFakTankCzerwony = "color: rgb(220, 0, 0);";

// The state is kept twice, as a style for the eye and as a property for CzyCzerwony, so that no
// code has to parse the style sheet. Captions should change colour only through here, or the two
// drift apart. An empty style gives back the inherited colour.
void fakTankUstawCzerwony(QLabel *l, bool czerwony)
{
    l->setStyleSheet(czerwony ? QString::fromLatin1(kFakTankCzerwony) : QString());
    l->setProperty("czerwony", czerwony);
}

QLabel *fakTankEtykieta(const QString &tekst, QWidget *parent)
{
    auto *l = new QLabel(tekst, parent);
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return l;
}

} // namespace

// ---- "Dodaj tankowanie" --------------------------------------------------------------------------

TOFakTankDodaj::TOFakTankDodaj(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("TOFakTankDodaj"));
    setWindowTitle(QStringLiteral("Dodaj tankowanie"));
    setModal(true);
    // The four lookups are plain members with defaults, so a caller can replace them before the
    // dialog is shown. Without the shared picker the result is 0, which SpeedButton1Click takes as
    // no choice.
    WybierzPojazd = [] {
        if (!OWyborPojazdow2)
            return std::int32_t(0);
        return velmo::wybierzJedenPojazd(OWyborPojazdow2->Dane, [] { OWyborPojazdow2->exec(); });
    };
    NazwaPojazdu = [](std::int32_t id) {
        return OCacheDanychB ? OCacheDanychB->NazwaPojazdu(id) : QString();
    };
    SNPojazdu = [](std::int32_t id) { return OCacheDanychB ? OCacheDanychB->SNPojazdu(id) : 0; };
    // Without the cache this one falls back to the number itself, so SN 512 is shown as "512"; the
    // lookup by id gives an empty name instead.
    NazwaPojazduZSN = [](std::int32_t sn) {
        return OCacheDanychB ? OCacheDanychB->NazwaPojazduZSN(sn) : QString::number(sn);
    };

    QVBoxLayout *lay = velmo::dialogBody(this, 14, 10);
    auto *g = new QGridLayout;
    g->setHorizontalSpacing(8);
    g->setVerticalSpacing(7);

    lPojazd = fakTankEtykieta(QStringLiteral("Pojazd:"), this);
    ePojazd = new QLineEdit(this);
    ePojazd->setObjectName(QStringLiteral("ePojazd"));
    ePojazd->setReadOnly(true);
    ePojazd->setCursor(Qt::PointingHandCursor);
    // The field is read-only, so a press on it is caught in eventFilter and opens the picker, just
    // as the button beside it does.
    ePojazd->installEventFilter(this);
    SpeedButton1 = new QToolButton(this);
    SpeedButton1->setObjectName(QStringLiteral("SpeedButton1"));
    SpeedButton1->setText(QStringLiteral("…"));
    SpeedButton1->setToolTip(QStringLiteral("Wybierz pojazd"));
    auto *wPojazd = new QHBoxLayout;
    wPojazd->setSpacing(3);
    wPojazd->addWidget(ePojazd, 1);
    wPojazd->addWidget(SpeedButton1);
    g->addWidget(lPojazd, 0, 0);
    g->addLayout(wPojazd, 0, 1, 1, 3);

    lData = fakTankEtykieta(QStringLiteral("Data:"), this);
    eData = new TWprowadzDate(this);
    eData->setObjectName(QStringLiteral("eData"));
    eCzas = new TWprowadzCzas(this);
    eCzas->setObjectName(QStringLiteral("eCzas"));
    auto *wData = new QHBoxLayout;
    wData->setSpacing(6);
    wData->addWidget(eData);
    wData->addWidget(eCzas);
    wData->addStretch(1);
    g->addWidget(lData, 1, 0);
    g->addLayout(wData, 1, 1, 1, 3);

    lLitry = fakTankEtykieta(QStringLiteral("Litry:"), this);
    eLitry = new QLineEdit(this);
    eLitry->setObjectName(QStringLiteral("eLitry"));
    ePrzebieg = new QLineEdit(this);
    ePrzebieg->setObjectName(QStringLiteral("ePrzebieg"));
    g->addWidget(lLitry, 2, 0);
    g->addWidget(eLitry, 2, 1);
    g->addWidget(fakTankEtykieta(QStringLiteral("Przebieg:"), this), 2, 2);
    g->addWidget(ePrzebieg, 2, 3);

    eKoszt = new QLineEdit(this);
    eKoszt->setObjectName(QStringLiteral("eKoszt"));
    cbWaluta = new QComboBox(this);
    cbWaluta->setObjectName(QStringLiteral("cbWaluta"));
    cbWaluta->addItems({QStringLiteral("PLN"), QStringLiteral("EUR"), QStringLiteral("RUB"),
                        QStringLiteral("GBP"), QStringLiteral("HUF"), QStringLiteral("CHF"),
                        QStringLiteral("CZK"), QStringLiteral("USD")});
    auto *wKoszt = new QHBoxLayout;
    wKoszt->setSpacing(6);
    wKoszt->addWidget(eKoszt, 1);
    wKoszt->addWidget(cbWaluta);
    cbPaliwo = new QComboBox(this);
    cbPaliwo->setObjectName(QStringLiteral("cbPaliwo"));
    // The empty fourth entry lets an invoice have no fuel named, and UstawDane finds it for an
    // empty Paliwo.
    cbPaliwo->addItems({QStringLiteral("ON"), QStringLiteral("PB"), QStringLiteral("GAZ"),
                        QString()});
    g->addWidget(fakTankEtykieta(QStringLiteral("Koszt:"), this), 3, 0);
    g->addLayout(wKoszt, 3, 1);
    g->addWidget(fakTankEtykieta(QStringLiteral("Paliwo:"), this), 3, 2);
    g->addWidget(cbPaliwo, 3, 3);

    eMiejsce = new QLineEdit(this);
    eMiejsce->setObjectName(QStringLiteral("eMiejsce"));
    // QLineEdit applies the limit to setText too, so a longer text coming through UstawDane is cut
    // to 64 characters.
    eMiejsce->setMaxLength(64);
    eInfo = new QLineEdit(this);
    eInfo->setObjectName(QStringLiteral("eInfo"));
    eInfo->setMaxLength(64);
    g->addWidget(fakTankEtykieta(QStringLiteral("Miejsce:"), this), 4, 0);
    g->addWidget(eMiejsce, 4, 1, 1, 3);
    g->addWidget(fakTankEtykieta(QStringLiteral("Info:"), this), 5, 0);
    g->addWidget(eInfo, 5, 1, 1, 3);

    cbDoPelna = new QCheckBox(QStringLiteral("Tankowanie do pełna"), this);
    cbDoPelna->setObjectName(QStringLiteral("cbDoPelna"));
    cbDoPelna->setToolTip(QStringLiteral(
            "Tankowanie musi być do pełnego zbiornika, aby użyć tej faktury do analizy spalania"));
    cbOdZera = new QCheckBox(QStringLiteral("Tankowanie od zera"), this);
    cbOdZera->setObjectName(QStringLiteral("cbOdZera"));
    auto *wZnaczniki = new QHBoxLayout;
    wZnaczniki->setSpacing(16);
    wZnaczniki->addWidget(cbDoPelna);
    wZnaczniki->addWidget(cbOdZera);
    wZnaczniki->addStretch(1);
    g->addLayout(wZnaczniki, 6, 1, 1, 3);
    g->setColumnStretch(1, 1);
    g->setColumnStretch(3, 1);
    lay->addLayout(g);
    lay->addStretch(1);

    Button1 = velmo::dialogButton(QStringLiteral("OK"), this, true);
    Button2 = velmo::dialogButton(QStringLiteral("Anuluj"), this);
    lay->addLayout(velmo::buttonRow({Button1, Button2}));

    connect(SpeedButton1, &QToolButton::clicked, this, [this] { SpeedButton1Click(); });
    connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
    connect(Button2, &QPushButton::clicked, this, [this] { Button2Click(); });
    connect(eKoszt, &QLineEdit::editingFinished, this, [this] { eKosztExit(); });

    Robocze::UstawGradientyFormy(this);
    resize(470, 275);
}

// All three captions are set on each call, so a field that has been corrected loses its red at the
// next check.
void TOFakTankDodaj::PokazBledy(const TBledyTankowania &b)
{
    fakTankUstawCzerwony(lPojazd, b.Pojazd);
    fakTankUstawCzerwony(lData, b.Data);
    fakTankUstawCzerwony(lLitry, b.Litry);
}

bool TOFakTankDodaj::CzyCzerwony(const QLabel *l)
{
    return l->property("czerwony").toBool();
}

void TOFakTankDodaj::pokazPojazd(const QString &nazwa)
{
    ePojazd->setText(nazwa);
}

// IdPojazdu, SN and the shown name describe one vehicle and have to change together, since Dane()
// returns all three.
void TOFakTankDodaj::UstawPojazd(std::int32_t id, std::int32_t sn, const QString &nazwa)
{
    IdPojazdu = id;
    SN = sn;
    pokazPojazd(nazwa);
}

// Numbers leave the form as typed text; only date and time come out converted. Licznik and Poziom
// have no control here: they are what UstawDane last stored, and empty for a new invoice.
TDaneTankowania TOFakTankDodaj::Dane()
{
    TDaneTankowania d;
    d.IdPojazdu = IdPojazdu;
    d.SN = SN;
    d.NazwaPojazdu = ePojazd->text();
    d.Data = eData->PobierzDate();
    d.Czas = eCzas->PobierzCzas();
    d.Litry = eLitry->text();
    d.Przebieg = ePrzebieg->text();
    d.Miejsce = eMiejsce->text();
    d.Info = eInfo->text();
    d.Koszt = eKoszt->text();
    d.Waluta = cbWaluta->currentText();
    d.Paliwo = cbPaliwo->currentText();
    d.DoPelna = cbDoPelna->isChecked();
    d.OdZera = cbOdZera->isChecked();
    d.Licznik = m_licznik;
    d.Poziom = m_poziom;
    return d;
}

void TOFakTankDodaj::UstawDane(const TDaneTankowania &d)
{
    UstawPojazd(d.IdPojazdu, d.SN, d.NazwaPojazdu);
    // A date of 0 means none and leaves the control as it is. The time test below lets 0 through,
    // because 0 is midnight, a valid hour.
    if (d.Data > 0)
        eData->UstawDate(d.Data);
    if (d.Czas >= 0)
        eCzas->UstawCzas(d.Czas);
    eLitry->setText(d.Litry);
    ePrzebieg->setText(d.Przebieg);
    eMiejsce->setText(d.Miejsce);
    eInfo->setText(d.Info);
    eKoszt->setText(d.Koszt);
    // a code outside the lists (an imported one) is shown as it is and kept
    if (cbWaluta->findText(d.Waluta) < 0)
        cbWaluta->addItem(d.Waluta);
    // The list is not editable, so setCurrentText can only pick an entry that exists; the missing
    // code therefore has to be added first. findText is case-sensitive by default, so "pln" would
    // become an entry of its own beside "PLN".
    cbWaluta->setCurrentText(d.Waluta);
    if (cbPaliwo->findText(d.Paliwo) < 0)
        cbPaliwo->addItem(d.Paliwo);
    cbPaliwo->setCurrentIndex(cbPaliwo->findText(d.Paliwo));
    cbDoPelna->setChecked(d.DoPelna);
    cbOdZera->setChecked(d.OdZera);
    // Kept aside so that editing other fields hands these two back to the invoice as they came.
    m_licznik = d.Licznik;
    m_poziom = d.Poziom;
}

void TOFakTankDodaj::showEvent(QShowEvent *event)
{
    // Spontaneous show events come from the window system, for example on restoring a minimised
    // window. They must not run FormShow again in the middle of the entry.
    QDialog::showEvent(event);
    if (!event->spontaneous())
        FormShow();
}

void TOFakTankDodaj::FormShow()
{
    // Reset on each showing, so a dialog closed by Escape, which skips Button2Click, still reads
    // as cancelled.
    Wynik = 0;
    // The current name for the SN replaces the one passed to UstawPojazd or UstawDane. With an SN
    // of 0 the passed name stays.
    if (SN > 0 && NazwaPojazduZSN)
        pokazPojazd(NazwaPojazduZSN(SN));
}

bool TOFakTankDodaj::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == ePojazd && event->type() == QEvent::MouseButtonPress) {
        SpeedButton1Click();
        // The press ends here and does not reach the line edit.
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void TOFakTankDodaj::SpeedButton1Click()
{
    const std::int32_t id = WybierzPojazd ? WybierzPojazd() : 0;
    // Giving up the choice keeps the vehicle that was there before.
    if (id <= 0)
        return;
    IdPojazdu = id;
    SN = SNPojazdu ? SNPojazdu(id) : 0;
    pokazPojazd(NazwaPojazdu ? NazwaPojazdu(id) : QString());
}

void TOFakTankDodaj::Button1Click()
{
    const TBledyTankowania b = TFakturyTankowanLogika::SprawdzDane(Dane());
    // Called before the early return and also when nothing failed, so that old red captions are
    // cleared either way.
    PokazBledy(b);
    if (b.Jakikolwiek()) {
        Robocze::Komunikat(Robocze::TekstUI(QStringLiteral("Wprowadź wymagane dane")),
                           Robocze::TekstUI(QStringLiteral("Uwaga")));
        return;
    }
    // The window's default PokazDodaj looks at Wynik and ignores the result of exec(), so accept()
    // alone would count as a cancel.
    Wynik = 1;
    accept();
}

void TOFakTankDodaj::Button2Click()
{
    Wynik = 0;
    reject();
}

void TOFakTankDodaj::eKosztExit()
{
    // The text is turned into an amount in whole units and written back from it, so the user sees
    // at once how the entry was read. This runs on Enter as well as on leaving the field.
    eKoszt->setText(TFakturyTankowanLogika::TekstKosztu(
            TFakturyTankowanLogika::KosztWGroszach(eKoszt->text())));
}

// ---- "Faktury tankowań" --------------------------------------------------------------------------

TOFakturyTankowan::TOFakturyTankowan(QWidget *parent, const QString &folderTabel)
    : QDialog(parent)
    , Logika(folderTabel)
{
    setObjectName(QStringLiteral("TOFakturyTankowan"));
    setWindowTitle(QStringLiteral("Faktury tankowań"));
    setModal(true);
    // Both callbacks can be replaced, which lets the handlers run without a modal loop. They
    // answer true only when there is a change to take over; on false the handlers leave the list
    // alone.
    PokazDodaj = [](TOFakTankDodaj &d) {
        d.exec();
        return d.Wynik == 1;
    };
    ImportujCSV = [this](const QString &plik, TOBXML_FakTank &tabela) {
        // The dialog gets the window's own table by reference, not a copy, so what it adds is
        // already in Logika when exec() returns.
        TOFakturyTankowan_ImportCSV d(this, plik, tabela);
        d.exec();
        return d.Wynik == 1;
    };
    utworzKontrolki();
}

TOFakturyTankowan::~TOFakturyTankowan()
{
    // the combo box clears its text while it goes, which must not refilter a window half gone
    cbPojazd->blockSignals(true);
    // The model's callback reads Logika, and Logika is destroyed before the child widgets are.
    // Taking the model off first keeps the grid from asking for cells of a list that is gone.
    Ekran->setModel(nullptr);
}

void TOFakturyTankowan::utworzKontrolki()
{
    QVBoxLayout *lay = velmo::dialogBody(this, 10, 8);

    auto *gora = new QHBoxLayout;
    gora->setSpacing(6);
    gora->addWidget(new QLabel(QStringLiteral("Pojazd:"), this));
    cbPojazd = new QComboBox(this);
    cbPojazd->setObjectName(QStringLiteral("cbPojazd"));
    cbPojazd->setEditable(true);
    // Typed text serves as a filter, so Enter must not add it to the vehicle names.
    cbPojazd->setInsertPolicy(QComboBox::NoInsert);
    cbPojazd->setMinimumWidth(220);
    gora->addWidget(cbPojazd);
    gora->addSpacing(14);
    gora->addWidget(new QLabel(QStringLiteral("Od:"), this));
    eOd = new TWprowadzDate(this);
    eOd->setObjectName(QStringLiteral("eOd"));
    gora->addWidget(eOd);
    gora->addSpacing(6);
    gora->addWidget(new QLabel(QStringLiteral("Do:"), this));
    eDo = new TWprowadzDate(this);
    eDo->setObjectName(QStringLiteral("eDo"));
    gora->addWidget(eDo);
    gora->addStretch(1);
    lay->addLayout(gora);

    Ekran = new velmo::ReportGridView(this);
    Ekran->setObjectName(QStringLiteral("Ekran"));
    // The grid is the model's parent and deletes it.
    ModelEkranu = new velmo::grid::TModelFunkcjiKomorek(Ekran);
    Ekran->setModel(ModelEkranu);
    Ekran->setHeaderGradient(velmo::kolorRGB(242, 0, 71), velmo::kolorRGB(199, 0, 66));
    Ekran->setFooterEnabled(false);
    Ekran->setSelectionShade(85);
    QTableView *t = Ekran->table();
    t->setSelectionMode(QAbstractItemView::SingleSelection);
    t->setSelectionBehavior(QAbstractItemView::SelectRows);
    t->setEditTriggers(QAbstractItemView::NoEditTriggers);
    t->setSortingEnabled(false);
    t->setContextMenuPolicy(Qt::DefaultContextMenu);
    // Two filters are needed because a table gets mouse and context menu events on its viewport
    // but key presses on itself; eventFilter tells them apart by the watched object.
    t->viewport()->installEventFilter(this);
    t->viewport()->setMouseTracking(false);
    t->installEventFilter(this);
    lay->addWidget(Ekran, 1);

    Button1 = velmo::dialogButton(QStringLiteral("Dodaj"), this);
    Button2 = velmo::dialogButton(QStringLiteral("Usuń"), this);
    Button3 = velmo::dialogButton(QStringLiteral("Importuj z CSV"), this);
    Button8 = velmo::dialogButton(QStringLiteral("Eksportuj do CSV"), this);
    Button5 = velmo::dialogButton(QStringLiteral("Eksportuj wybrane na serwer"), this);
    Button6 = velmo::dialogButton(QStringLiteral("Importuj z serwera"), this);
    Button7 = velmo::dialogButton(QStringLiteral("Opcje"), this);
    BitBtn5 = velmo::dialogButton(QStringLiteral("Pomoc"), this);
    Button4 = velmo::dialogButton(QStringLiteral("Zamknij"), this);
    auto *dol = new QHBoxLayout;
    dol->setSpacing(6);
    for (QPushButton *b : {Button1, Button2})
        dol->addWidget(b);
    dol->addSpacing(12);
    for (QPushButton *b : {Button3, Button8})
        dol->addWidget(b);
    dol->addSpacing(12);
    for (QPushButton *b : {Button5, Button6, Button7})
        dol->addWidget(b);
    dol->addStretch(1);
    dol->addWidget(BitBtn5);
    dol->addWidget(Button4);
    lay->addLayout(dol);

    PopupMenu1 = new QMenu(this);
    rozkaz11 = PopupMenu1->addAction(QStringLiteral("Rekord zsynchronizowany"));
    PopupMenu1->addSeparator();
    Zaznaczwszystko1 = PopupMenu1->addAction(QStringLiteral("Zaznacz wszystko"));
    Odznaczwszystko1 = PopupMenu1->addAction(QStringLiteral("Odznacz wszystko"));
    PopupMenu1->addSeparator();
    Eksportujwybrane1 = PopupMenu1->addAction(QStringLiteral("Eksportuj wybrane"));
    Usuwybrane1 = PopupMenu1->addAction(QStringLiteral("Usuń wybrane"));

    connect(cbPojazd, &QComboBox::currentTextChanged, this, [this] { cbPojazdChange(); });
    // The dates filter when their field is left, while the vehicle filters at every change of its
    // text. A half-typed date thus does not rebuild the list.
    connect(eOd, &velmo::MaskedField::OnExit, this, [this] { Filtruj(); });
    connect(eDo, &velmo::MaskedField::OnExit, this, [this] { Filtruj(); });
    // The view's row number is turned into a data row here, since the handlers work with data rows
    // only.
    connect(t, &QAbstractItemView::doubleClicked, this,
            [this](const QModelIndex &i) { EkranDblClick(Ekran->modelRowAt(i.row())); });
    connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
    connect(Button2, &QPushButton::clicked, this, [this] { Button2Click(); });
    connect(Button3, &QPushButton::clicked, this, [this] { Button3Click(); });
    connect(Button4, &QPushButton::clicked, this, [this] { Button4Click(); });
    connect(Button5, &QPushButton::clicked, this, [this] { Button5Click(); });
    connect(Button6, &QPushButton::clicked, this, [this] { Button6Click(); });
    connect(Button7, &QPushButton::clicked, this, [this] { Button7Click(); });
    connect(Button8, &QPushButton::clicked, this, [this] { Button8Click(); });
    connect(BitBtn5, &QPushButton::clicked, this, [this] { BitBtn5Click(); });
    connect(rozkaz11, &QAction::triggered, this, [this] { rozkaz11Click(); });
    connect(Zaznaczwszystko1, &QAction::triggered, this, [this] { Zaznaczwszystko1Click(); });
    connect(Odznaczwszystko1, &QAction::triggered, this, [this] { Odznaczwszystko1Click(); });
    // The menu entry shares the button's handler, so both export the marked invoices in the same
    // way.
    connect(Eksportujwybrane1, &QAction::triggered, this, [this] { Button5Click(); });
    connect(Usuwybrane1, &QAction::triggered, this, [this] { Usuwybrane1Click(); });

    Robocze::UstawGradientyFormy(this);
    // The grid gets its columns from this call, so it has to come before the widths are set. The
    // table is loaded later, in FormShow.
    odswiez();
    // One width per column, in the order of Komorka's column numbers. A column added to
    // kLiczbaKolumn without a number here would get the width 0. The last width gives way to the
    // stretch set below.
    const int szerokosci[TFakturyTankowanLogika::kLiczbaKolumn]
            = {185, 110, 70, 45, 80, 45, 60, 80, 180, 170};
    for (int k = 0; k < TFakturyTankowanLogika::kLiczbaKolumn; ++k)
        t->setColumnWidth(k, szerokosci[k]);
    t->horizontalHeader()->setStretchLastSection(true);
    resize(1100, 560);
}

void TOFakturyTankowan::odswiez()
{
    // Read before Ustaw gives the grid its new rows. The row is kept by position, not by invoice:
    // if the invoice in row 2 of five leaves the list, the one that moves up into row 2 becomes
    // current.
    const int wiersz = BiezacyWiersz();
    // The callback is kept and asked for cells as they are painted. A change of marks therefore
    // needs only ModelEkranu->Odswiez(), while a change in the number of rows needs this whole
    // method.
    ModelEkranu->Ustaw(TFakturyTankowanLogika::kLiczbaKolumn, Logika.LiczbaWierszySiatki() - 1,
                       [this](int kolumna, int w, TKomorkaDruku &k) {
                           Logika.Komorka(kolumna, w, k);
                       });
    if (wiersz >= 0)
        UstawBiezacyWiersz(std::min(wiersz, int(Logika.Lista().size()) - 1));
}

int TOFakturyTankowan::BiezacyWiersz() const
{
    const QModelIndex c = Ekran->table()->currentIndex();
    if (!c.isValid())
        return -1;
    const int w = Ekran->modelRowAt(c.row());
    // A grid row with no invoice behind it also counts as none, so callers see either a row Logika
    // knows or -1.
    return Logika.Faktura(w) ? w : -1;
}

void TOFakturyTankowan::UstawBiezacyWiersz(int wiersz)
{
    QTableView *t = Ekran->table();
    const int v = wiersz >= 0 ? Ekran->viewRowOfModelRow(wiersz) : -1;
    // A row of -1, or one the view does not show, leaves the present choice untouched.
    if (v < 0)
        return;
    t->setCurrentIndex(t->model()->index(v, 0));
}

void TOFakturyTankowan::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // m_otwarty doubles as the sign that the window is already set up, so the table is loaded once
    // per showing. FormClose clears it, and the next showing loads afresh.
    if (!event->spontaneous() && !m_otwarty)
        FormShow();
}

void TOFakturyTankowan::done(int r)
{
    // accept() and reject() both end in done(), which makes this the one place that covers
    // "Zamknij" and Escape alike.
    FormClose();
    QDialog::done(r);
}

void TOFakturyTankowan::FormShow()
{
    // The marker is set before the table is read, so the background import is already held off
    // while loading. The names and the list need the loaded table and come after it.
    m_otwarty = std::make_unique<velmo::ZnacznikOtwartegoEdytora>(
            velmo::otwarteEdytory().OtwarteFakturyTankowan);
    Logika.Tabela().Wczytaj();
    WypelnijcbPojazd();
    Filtruj();
}

void TOFakturyTankowan::FormClose()
{
    m_otwarty.reset();
}

void TOFakturyTankowan::WypelnijcbPojazd()
{
    const QString tekst = cbPojazd->currentText();
    // Without the blocker, clear() and setEditText() would each run cbPojazdChange and filter by a
    // passing text.
    const QSignalBlocker b(cbPojazd);
    cbPojazd->clear();
    cbPojazd->addItems(Logika.NazwyPojazdow());
    // Filling an empty combo box selects its first name, which would turn into a filter nobody
    // chose. The choice is dropped and the user's text put back.
    cbPojazd->setCurrentIndex(-1);
    cbPojazd->setEditText(tekst);
}

void TOFakturyTankowan::czytajFiltr()
{
    // Only the filter fields of Logika are set here and the list is not rebuilt. Handlers call
    // this first so that a date typed but not yet left is already in use.
    Logika.FiltrPojazdu = cbPojazd->currentText();
    const TDateTime od = eOd->PobierzDate(), do_ = eDo->PobierzDate();
    // A control without a date may give 0 or less; either way Logika gets exactly 0.
    Logika.Od = od > 0 ? od : 0;
    Logika.Do = do_ > 0 ? do_ : 0;
}

void TOFakturyTankowan::Filtruj()
{
    czytajFiltr();
    Logika.Filtruj();
    odswiez();
}

void TOFakturyTankowan::cbPojazdChange()
{
    Filtruj();
}

void TOFakturyTankowan::Button1Click()
{
    TOFakTankDodaj d(this);
    // The vehicle remembered by Logika is filled in, so several refuels of one vehicle can be
    // entered in a row. The SN is passed too, as FormShow looks the name up by it.
    if (Logika.ZapamietanyPojazd > 0) {
        const std::int32_t id = Logika.ZapamietanyPojazd;
        d.UstawPojazd(id, d.SNPojazdu ? d.SNPojazdu(id) : 0,
                      d.NazwaPojazdu ? d.NazwaPojazdu(id) : QString());
    }
    if (!PokazDodaj || !PokazDodaj(d))
        return;
    czytajFiltr();
    // The dialog is closed by now but still alive on the stack, so its fields can be read.
    Logika.DodajFakture(d.Dane());
    odswiez();
}

void TOFakturyTankowan::EkranDblClick(int wiersz)
{
    TRekBXML_FakTank *r = Logika.Faktura(wiersz);
    // A double click on a row with no invoice ends here.
    if (!r)
        return;
    TOFakTankDodaj d(this);
    d.UstawDane(Logika.DaneFaktury(*r));
    if (!PokazDodaj || !PokazDodaj(d))
        return;
    czytajFiltr();
    // r was taken before the dialog opened and is still in use, so the list must not be rebuilt
    // before this line; czytajFiltr only sets the filter fields.
    Logika.EdytujFakture(*r, d.Dane());
    odswiez();
}

void TOFakturyTankowan::Button2Click()
{
    czytajFiltr();
    // Works on the current row, while Usuwybrane1Click goes by the marks. With no current row the
    // argument is -1.
    Logika.UsunFakture(BiezacyWiersz());
    odswiez();
}

void TOFakturyTankowan::Usuwybrane1Click()
{
    czytajFiltr();
    Logika.UsunZaznaczone();
    odswiez();
}

void TOFakturyTankowan::Button3Click()
{
    const QString plik = velmo::ui().chooseOpenFile(QStringLiteral("Podaj plik z listą tankowań"),
                                                    QStringLiteral("Pliki CSV (*.csv)"));
    if (plik.isEmpty() || !ImportujCSV)
        return;
    // Taken before the import dialog can add to the table, since the earlier state cannot be had
    // afterwards and PoImporcieCSV needs it.
    const TFakturyTankowanLogika::TStanFaktur przed = Logika.StanFaktur();
    if (!ImportujCSV(plik, Logika.Tabela()))
        return;
    czytajFiltr();
    Logika.PoImporcieCSV(przed);
    // Imported invoices may bring vehicles the list of names does not have yet.
    WypelnijcbPojazd();
    odswiez();
}

void TOFakturyTankowan::Button4Click()
{
    reject();
}

void TOFakturyTankowan::Button5Click()
{
    Logika.EksportujZaznaczone();
    odswiez();
}

void TOFakturyTankowan::Button6Click()
{
    czytajFiltr();
    // Copies of the period as the controls gave it; a difference after the import shows that
    // Logika put in its own.
    const TDateTime od = Logika.Od, do_ = Logika.Do;
    const bool ok = Logika.ImportujZSerwera();
    // the fallback period is shown in the date controls
    if (Logika.Od != od)
        eOd->UstawDate(std::floor(Logika.Od));
    if (Logika.Do != do_)
        eDo->UstawDate(std::floor(Logika.Do));
    if (ok)
        WypelnijcbPojazd();
    // Runs after a failed import as well. It reads the dates from the controls again, so the
    // fallback period has to be written there first or it would be lost.
    Filtruj();
}

void TOFakturyTankowan::Button7Click()
{
    setWindowTitle(QString::number(Logika.Tabela().LiczbaRekordow()));
    TOExpImpXML_Opcje d(this);
    d.exec();
}

void TOFakturyTankowan::Button8Click()
{
    const QString plik = velmo::ui().chooseSaveFile(QStringLiteral("Podaj plik do zapisu"),
                                                    QStringLiteral("Pliki CSV (*.csv)"),
                                                    QStringLiteral("csv"));
    // An empty name means the file choice was cancelled.
    if (!plik.isEmpty())
        Logika.ZapiszCSV(plik);
}

void TOFakturyTankowan::BitBtn5Click()
{
    // Without the main window there is nothing to show the help in, and the button does nothing.
    if (OOGlowneVL)
        OOGlowneVL->PokazTematPomocy(QStringLiteral("Newtopic41.html"));
}

void TOFakturyTankowan::EkranKeyPress(QChar key)
{
    if (key != u' ')
        return;
    Logika.PrzelaczZaznaczenie(BiezacyWiersz());
    // Marks do not change which rows are listed, so a repaint is enough and the current row stays.
    ModelEkranu->Odswiez();
}

void TOFakturyTankowan::PopupMenu1Popup()
{
    const TRekBXML_FakTank *r = Logika.Faktura(BiezacyWiersz());
    // The first entry concerns one invoice and is hidden when there is no current row; the others
    // go by the marks and stay.
    rozkaz11->setVisible(r != nullptr);
    if (r)
        rozkaz11->setText(TFakturyTankowanLogika::TekstStanu(*r));
}

void TOFakturyTankowan::rozkaz11Click()
{
    // The caption set by PopupMenu1Popup goes back to Logika as an argument, so this text is more
    // than a label and has to be the one made for the current row.
    Logika.SynchronizujFakture(BiezacyWiersz(), rozkaz11->text());
    odswiez();
}

void TOFakturyTankowan::Zaznaczwszystko1Click()
{
    Logika.ZaznaczWszystko(true);
    ModelEkranu->Odswiez();
}

void TOFakturyTankowan::Odznaczwszystko1Click()
{
    Logika.ZaznaczWszystko(false);
    ModelEkranu->Odswiez();
}

void TOFakturyTankowan::EkranMouseDown(int wiersz, bool prawy)
{
    // A right press does not rely on the table to move the current row: it is set here, so the
    // menu that follows acts on the invoice under the pointer. Off the rows the old choice stays.
    if (prawy && Logika.Faktura(wiersz))
        UstawBiezacyWiersz(wiersz);
    Logika.NacisniecieMyszy(wiersz);
}

void TOFakturyTankowan::EkranMouseMove(int wiersz)
{
    // Moves arrive in great numbers during a drag, so the grid is repainted only when Logika
    // reports a change.
    if (Logika.RuchMyszy(wiersz))
        ModelEkranu->Odswiez();
}

void TOFakturyTankowan::EkranMouseUp()
{
    Logika.ZwolnienieMyszy();
}

int TOFakturyTankowan::wierszPod(const QPoint &p) const
{
    const int v = Ekran->table()->rowAt(p.y());
    // rowAt gives -1 below the last row, and that is passed on as -1 without being mapped.
    return v < 0 ? -1 : Ekran->modelRowAt(v);
}

bool TOFakturyTankowan::eventFilter(QObject *watched, QEvent *event)
{
    QTableView *t = Ekran->table();
    if (watched == t->viewport()) {
        switch (event->type()) {
        case QEvent::MouseButtonPress: {
            auto *m = static_cast<QMouseEvent *>(event);
            // The mouse cases break instead of returning true, so the table still gets the event
            // and does its own selecting.
            EkranMouseDown(wierszPod(m->position().toPoint()), m->button() == Qt::RightButton);
            break;
        }
        case QEvent::MouseMove: {
            auto *m = static_cast<QMouseEvent *>(event);
            // Only a move with a button held is part of a drag.
            if (m->buttons() != Qt::NoButton)
                EkranMouseMove(wierszPod(m->position().toPoint()));
            break;
        }
        case QEvent::MouseButtonRelease:
            EkranMouseUp();
            break;
        case QEvent::ContextMenu: {
            auto *c = static_cast<QContextMenuEvent *>(event);
            // The menu is prepared for the current row before exec() shows it; returning true
            // keeps the table from handling the request too.
            PopupMenu1Popup();
            PopupMenu1->exec(c->globalPos());
            return true;
        }
        default:
            break;
        }
    } else if (watched == t && event->type() == QEvent::KeyPress) {
        auto *k = static_cast<QKeyEvent *>(event);
        if (k->key() == Qt::Key_Space) {
            EkranKeyPress(u' ');
            // Space is used up here, so the table does not apply its own selection key on top of
            // the marking.
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void velmo::registerFuelInvoicesWindow()
{
    // Only the factory is stored, so no window or table exists until it is called. It passes no
    // folder, which selects the program's own invoice table.
    registerCommandWindow(QStringLiteral("TOFakturyTankowan"),
                          [](QWidget *owner) { return new TOFakturyTankowan(owner); });
}
