/*
 * Shows the calendar of special days as a grid and opens the dialogs that add, edit, import and
 * synchronise them. Logika holds the table, the chosen calendar in SNKalendarza, the sort column
 * and the list of rows; the grid keeps no copy and asks Logika for each cell. Handlers therefore
 * change Logika first and then call Odswiez, which rebuilds the rows and repaints. The import and
 * synchronisation dialogs work directly on the table, so the grid is detached by odlacz before
 * they open.
 */
#include "fleet/ui/DniSpec_Kal.h"

#include "core/RoboczeKomunikaty.h"
#include "core/ui/DialogLayout.h"
#include "core/ui/RoboczeKontrolki.h"
#include "fleet/ui/DniSpec_Dodaj.h"
#include "fleet/ui/DniSpec_ImportCSV.h"
#include "fleet/ui/DniSpec_Synchro.h"
#include "reporting/output/FunkcjaKomorki.h"
#include "reporting/ui/output/ReportGridView.h"
#include "server/ZrodloPojazdow.h"
#include "shell/WyborPojazdow2.h"
#include "shell/ui/OGlowneVL.h"
#include "shell/ui/WyborPojazdow2.h"

#include <QCheckBox>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>

using namespace velmo;
using namespace dnispec;

namespace {

// Stands in the vehicle field while the global calendar is chosen: at the start and again after
// GlobalnyClick.
const char *const kDniSpecKalBezPojazdu = "Wybierz pojazd (brak pojazdu - kalendarz globalny)";

} // namespace

TODniSpec_Kal::TODniSpec_Kal(QWidget *parent, const QString &folderTabel)
    : QDialog(parent)
    , Logika(folderTabel)
{
    setObjectName(QStringLiteral("TODniSpec_Kal"));
    setWindowTitle(QStringLiteral("Dni wolne - kalendarz"));
    setModal(true);
    QVBoxLayout *lay = dialogBody(this, 10, 8);

    bDodaj = dialogButton(QStringLiteral("Dodaj"), this);
    ePojazd = new QLineEdit(QString::fromUtf8(kDniSpecKalBezPojazdu), this);
    ePojazd->setObjectName(QStringLiteral("ePojazd"));
    ePojazd->setReadOnly(true);
    ePojazd->setCursor(Qt::PointingHandCursor);
    ePojazd->setMinimumWidth(300);
    ePojazd->installEventFilter(this);
    bGlobalny = dialogButton(QStringLiteral("Kalendarz globalny"), this);
    bUsun = dialogButton(QStringLiteral("Usuń"), this);
    auto *gora = new QHBoxLayout;
    gora->setSpacing(6);
    gora->addWidget(bDodaj);
    gora->addSpacing(10);
    gora->addWidget(ePojazd, 1);
    gora->addWidget(bGlobalny);
    gora->addSpacing(10);
    gora->addWidget(bUsun);
    lay->addLayout(gora);

    Ekran = new ReportGridView(this);
    Ekran->setObjectName(QStringLiteral("Ekran"));
    ModelEkranu = new grid::TModelFunkcjiKomorek(Ekran);
    // The callback is asked for cells whenever the grid needs them, so Logika must have valid rows
    // at any time the grid can paint. The row count of 1 only holds until Odswiez at the end of
    // the constructor.
    ModelEkranu->Ustaw(TDniSpecKalLogika::LiczbaKolumn, 1,
                       [this](int kolumna, int wiersz, TKomorkaDruku &k) {
                           Logika.Komorka(kolumna, wiersz, k);
                       });
    Ekran->setModel(ModelEkranu);
    Ekran->setHeaderGradient(kolorRGB(242, 0, 71), kolorRGB(199, 0, 66));
    Ekran->setFooterEnabled(false);
    Ekran->setSelectionShade(85);
    QTableView *t = Ekran->table();
    // Sorting belongs to Logika and is started by a double click on a heading; sorting by the view
    // would put its rows out of step with those of Logika.
    t->setSortingEnabled(false);
    t->setSelectionBehavior(QAbstractItemView::SelectRows);
    t->setSelectionMode(QAbstractItemView::SingleSelection);
    t->setEditTriggers(QAbstractItemView::NoEditTriggers);
    t->horizontalHeader()->setSectionsMovable(false);
    Ekran->applyLayout();
    t->verticalHeader()->setDefaultSectionSize(20);
    for (int k = 0; k < TDniSpecKalLogika::LiczbaKolumn; ++k)
        t->setColumnWidth(k, TDniSpecKalLogika::kSzerokosci[k]);
    // the design widths were measured in a narrower font: the cells' 10-point texts of a day and
    // of the global calendar must show whole
    QFont f = t->font();
    f.setPointSize(10);
    const QFontMetrics fm(f);
    // The width is the text plus 14 pixels, and columns are only ever widened by it: if the text
    // measures 70, a column of 75 grows to 84 and one of 90 stays.
    const int dzien = fm.horizontalAdvance(QStringLiteral("2026-12-31")) + 14;
    if (t->columnWidth(TDniSpecKalLogika::KolDzien) < dzien)
        t->setColumnWidth(TDniSpecKalLogika::KolDzien, dzien);
    const int pojazd = fm.horizontalAdvance(QStringLiteral("Kalendarz globalny")) + 14;
    if (t->columnWidth(TDniSpecKalLogika::KolPojazd) < pojazd)
        t->setColumnWidth(TDniSpecKalLogika::KolPojazd, pojazd);
    Ekran->widenToHeadings();
    t->horizontalHeader()->setStretchLastSection(true);
    lay->addWidget(Ekran, 1);

    cbWszystkie = new QCheckBox(QStringLiteral("Pokaż wszystkie dni"), this);
    cbWszystkie->setObjectName(QStringLiteral("cbWszystkie"));
    bImport = dialogButton(QStringLiteral("Importuj z pliku"), this);
    bSynchro = dialogButton(QStringLiteral("Synchronizacja z serwerem"), this);
    auto *dol = new QHBoxLayout;
    dol->setSpacing(6);
    dol->addWidget(cbWszystkie);
    dol->addStretch(1);
    dol->addWidget(bImport);
    dol->addWidget(bSynchro);
    lay->addLayout(dol);

    connect(bDodaj, &QPushButton::clicked, this, [this] { DodajClick(); });
    connect(bGlobalny, &QPushButton::clicked, this, [this] { GlobalnyClick(); });
    connect(bUsun, &QPushButton::clicked, this, [this] { UsunClick(); });
    connect(bImport, &QPushButton::clicked, this, [this] { ImportClick(); });
    connect(bSynchro, &QPushButton::clicked, this, [this] { SynchroClick(); });
    connect(cbWszystkie, &QCheckBox::toggled, this, [this] { Odswiez(); });
    // The index carries a row of the view; modelRowAt turns it into the row number Logika uses.
    connect(t, &QAbstractItemView::doubleClicked, this,
            [this](const QModelIndex &i) { EdytujWiersz(Ekran->modelRowAt(i.row())); });
    connect(t->horizontalHeader(), &QHeaderView::sectionDoubleClicked, this,
            [this](int kolumna) { NaglowekDblClick(kolumna); });

    Robocze::UstawGradientyFormy(this);
    // Needs the model and cbWszystkie, so it can only run once all controls exist.
    Odswiez();
    resize(760, 520);
}

TODniSpec_Kal::~TODniSpec_Kal() = default;

// Gives the row in Logika's numbering, or -1 when no cell is current or when the current row has
// no day behind it.
int TODniSpec_Kal::BiezacyWiersz() const
{
    const QModelIndex i = Ekran->table()->currentIndex();
    if (!i.isValid())
        return -1;
    const int w = Ekran->modelRowAt(i.row());
    return Logika.Wiersz(w) ? w : -1;
}

// A row out of range is ignored and the current one stays. Setting the current index is what
// BiezacyWiersz later reads; selectRow marks the whole row.
void TODniSpec_Kal::UstawBiezacyWiersz(int wiersz)
{
    QTableView *t = Ekran->table();
    if (wiersz < 0 || wiersz >= t->model()->rowCount())
        return;
    t->setCurrentIndex(t->model()->index(wiersz, 0));
    t->selectRow(wiersz);
}

void TODniSpec_Kal::Odswiez()
{
    // The filter has to be handed over before Logika rebuilds its rows, or the grid would show the
    // former choice.
    Logika.PokazWszystkie = cbWszystkie->isChecked();
    Logika.Odswiez();
    ModelEkranu->UstawKolumneSortowania(Logika.KolumnaSortowania);
    // Logika counts one row more than the model is to show: a count of 11 gives 10 rows in the
    // model.
    const int wiersze = Logika.LiczbaWierszySiatki() - 1;
    if (ModelEkranu->LiczbaWierszy() != wiersze)
        ModelEkranu->UstawLiczbeWierszy(wiersze);
    // Needed even when the count is unchanged, for instance after a day was edited in place.
    ModelEkranu->Odswiez();
    Ekran->table()->horizontalHeader()->viewport()->update();
}

// A null record asks for a new day in the calendar currently chosen. PokazDodaj, if set, replaces
// exec, but its true answer counts only together with Wynik, so both ways report a change under
// the same condition.
bool TODniSpec_Kal::pokazDodaj(TRekBXML_DzienSpec *rekord)
{
    TODniSpec_Dodaj d(Logika.Tabela(), Logika.SNKalendarza, rekord, this);
    const bool ok = PokazDodaj ? PokazDodaj(d) : (d.exec() == QDialog::Accepted && d.Wynik);
    return ok && d.Wynik;
}

void TODniSpec_Kal::DodajClick()
{
    if (pokazDodaj(nullptr))
        Odswiez();
}

void TODniSpec_Kal::EdytujWiersz(int wiersz)
{
    TRekBXML_DzienSpec *r = Logika.Wiersz(wiersz);
    // A double click on a row without a day gives no record, and nothing opens.
    if (r && pokazDodaj(r))
        Odswiez();
}

void TODniSpec_Kal::NaglowekDblClick(int kolumna)
{
    Logika.KliknijNaglowek(kolumna);
    Odswiez();
}

void TODniSpec_Kal::GlobalnyClick()
{
    Logika.SNKalendarza = kKalendarzGlobalny;
    ePojazd->setText(QString::fromUtf8(kDniSpecKalBezPojazdu));
    Odswiez();
}

// Finds the vehicle's SN, by WybierzPojazd if it is set and otherwise through the shared selection
// window if that exists. Here 0 stands for no choice.
void TODniSpec_Kal::PojazdClick()
{
    std::int32_t sn = 0;
    if (WybierzPojazd) {
        sn = WybierzPojazd();
    } else if (OWyborPojazdow2) {
        const std::int32_t id
                = wybierzJedenPojazd(OWyborPojazdow2->Dane, [] { OWyborPojazdow2->exec(); });
        // The selection gives an id, while calendars go by SN: id 12 of a vehicle with SN 305
        // opens calendar 305. An id that is not found leaves sn at 0.
        if (id > 0)
            if (const auto v = zrodloPojazdow()->PojazdWgId(id))
                sn = v->SN;
    }
    // Without a vehicle the calendar shown before stays; going back to the global one is left to
    // GlobalnyClick.
    if (sn <= 0)
        return;
    Logika.SNKalendarza = sn;
    ePojazd->setText(NazwaPojazdu(sn, Logika.NazwaPojazduZSN));
    Odswiez();
}

void TODniSpec_Kal::UsunClick()
{
    // With no current day Usun receives -1. The grid is rebuilt only if it reports a removal.
    if (Logika.Usun(BiezacyWiersz()))
        Odswiez();
}

void TODniSpec_Kal::odlacz()
{
    // while the dialog removes days of the table, the grid behind it must not read them
    Logika.Odlacz();
    // The model must learn the new row count at once, or it would go on asking for rows Logika has
    // let go. Whoever calls this has to call Odswiez afterwards to get the rows back.
    ModelEkranu->UstawLiczbeWierszy(Logika.LiczbaWierszySiatki() - 1);
    ModelEkranu->Odswiez();
}

void TODniSpec_Kal::ImportClick()
{
    odlacz();
    if (PokazImport) {
        PokazImport(Logika.Tabela());
    } else {
        TODniSpec_ImportCSV d(Logika.Tabela(), this);
        d.exec();
    }
    // Runs whatever the dialog's result was, because the grid was detached above and has to be
    // filled again even after a cancelled import.
    Odswiez();
}

void TODniSpec_Kal::SynchroClick()
{
    odlacz();
    if (PokazSynchro) {
        PokazSynchro(Logika.Tabela());
    } else {
        TODniSpec_Synchro d(Logika.Tabela(), this);
        // Set before exec so that the dialog names vehicles through the same function as this
        // calendar.
        d.Logika.UstawNazwyPojazdow(Logika.NazwaPojazduZSN);
        d.exec();
    }
    Odswiez();
}

bool TODniSpec_Kal::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == ePojazd && event->type() == QEvent::MouseButtonPress) {
        const auto *m = static_cast<QMouseEvent *>(event);
        // Only the left button opens the vehicle choice; other presses go on to the field as
        // usual.
        if (m->button() == Qt::LeftButton) {
            PojazdClick();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

// Registers a factory under the window's name: a new calendar is built each time it is called,
// with the given owner as its parent and the default table folder.
void velmo::registerSpecialDaysWindow()
{
    registerCommandWindow(QStringLiteral("TODniSpec_Kal"),
                          [](QWidget *owner) -> QWidget * { return new TODniSpec_Kal(owner); });
}
