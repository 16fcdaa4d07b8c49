/*
 * Lets the user choose vehicles and a period, works out the zone alarms of that time and shows
 * them in a grid with editable notes, a map and exports. The choices are kept in m_raport, which
 * fetches the events and pairs them; the grid reads its cells back from it. Button2Click is the
 * one place that starts a run. m_zajety is set during a run, and the handlers that read or change
 * the report return at once while it is, since events are still processed then.
 */
#include "reporting/ui/zonealarms/Strefy_RaportHist.h"

#include "core/ui/RoboczeKontrolki.h"
#include "events/CacheDanychB.h"
#include "events/PomoceEV.h"
#include "maps/ui/MapaIkonki.h"
#include "platform/UiServices.h"
#include "reporting/output/DrukPDF.h"
#include "reporting/output/DrukowanieTekstowe.h"
#include "reporting/output/FunkcjaKomorki.h"
#include "reporting/ui/common/WprowadzUwage.h"
#include "reporting/ui/output/ReportGridView.h"
#include "reporting/ui/zonealarms/Strefy_RaportAkt.h"
#include "reporting/zonealarms/Strefy_RaportAkt.h"
#include "server/ZrodloPojazdow.h"
#include "shell/ui/OGlowneVL.h"
#include "shell/ui/WprowadzDate.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QTableView>
#include <QVBoxLayout>

TOStrefy_RaportHist *OStrefy_RaportHist = nullptr;

TOStrefy_RaportHist::TOStrefy_RaportHist(QWidget *parent)
    : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("OStrefy_RaportHist"));
    setWindowTitle(QStringLiteral("Strefy"));
    resize(1000, 560);

    // The report gets its data through these callables, so a caller may replace them before the
    // first run.
    Strefy_RaportHist::TStrefyRaportHist::TUslugi u;
    // the window's own event access: its reading never changes the program-wide one's period
    u.Pobierz = [](const QString &ids, TDateTime od, TDateTime doCzasu,
                   std::vector<TRekAlarmuStrefy> &wynik, int &status) {
        TODostepBDZ dostep;
        dostep.Od = od;
        dostep.Do = doCzasu;
        return dostep.PobierzAlarmyStref(ids, wynik, &status);
    };
    u.NazwaPojazdu = [](std::int32_t id) {
        if (auto p = velmo::zrodloPojazdow()->PojazdWgId(id))
            return p->Nazwa;
        return OCacheDanychB ? OCacheDanychB->NazwaPojazdu(id) : QString::number(id);
    };
    u.NazwaObiektu = &Strefy_RaportAkt::NazwaObiektu;
    m_raport.Uslugi = std::move(u);

    auto *root = new QVBoxLayout(this);
    root->setContentsMargins(5, 5, 5, 5);
    root->setSpacing(5);
    auto *gora = new QHBoxLayout;
    gora->setSpacing(4);
    root->addLayout(gora);
    // A read-only field used as a button: the event filter installed below opens the picker. The
    // starting text is the one for no chosen vehicles.
    ePojazd = new QLineEdit(Strefy_RaportHist::TekstPojazdow(0), this);
    ePojazd->setObjectName(QStringLiteral("ePojazd"));
    ePojazd->setReadOnly(true);
    ePojazd->setCursor(Qt::PointingHandCursor);
    ePojazd->setMinimumWidth(160);
    QFont f = ePojazd->font();
    f.setBold(true);
    ePojazd->setFont(f);
    ePojazd->installEventFilter(this);
    gora->addWidget(ePojazd);
    eOdD = new TWprowadzDate(this);
    eOdD->setObjectName(QStringLiteral("eOdD"));
    eDoD = new TWprowadzDate(this);
    eDoD->setObjectName(QStringLiteral("eDoD"));
    TWprowadzDate::PowiazOkres(eOdD, nullptr, eDoD, nullptr);
    // The width follows the font: a whole date plus 34 pixels for the rest of the control.
    for (QWidget *d : {static_cast<QWidget *>(eOdD), static_cast<QWidget *>(eDoD)})
        d->setMinimumWidth(d->fontMetrics().horizontalAdvance(QStringLiteral("2026-12-31")) + 34);
    gora->addWidget(new QLabel(QStringLiteral("Od:"), this));
    gora->addWidget(eOdD);
    gora->addWidget(new QLabel(QStringLiteral("Do:"), this));
    gora->addWidget(eDoD);
    // Each call appends its button to the top row, so the order of the calls is the order on the
    // screen; the stretch before Button2 pushes that one to the right edge.
    auto przycisk = [this, gora](const char *nazwa, const char *tekst, const char *podpowiedz,
                                 auto slot) {
        auto *b = new QPushButton(QString::fromUtf8(tekst), this);
        b->setObjectName(QString::fromLatin1(nazwa));
        b->setToolTip(QString::fromUtf8(podpowiedz));
        connect(b, &QPushButton::clicked, this, slot);
        gora->addWidget(b);
        return b;
    };
    BitBtn2 = przycisk("BitBtn2", "PDF", "Eksport do PDF", &TOStrefy_RaportHist::BitBtn2Click);
    BitBtn3 = przycisk("BitBtn3", "CSV", "Eksport do Excel (CSV)",
                       &TOStrefy_RaportHist::BitBtn3Click);
    BitBtn4 = przycisk("BitBtn4", "Drukuj", "Wydruk bezpośredni",
                       &TOStrefy_RaportHist::BitBtn4Click);
    BitBtn1 = przycisk("BitBtn1", "Na mapę", "Na mapę", &TOStrefy_RaportHist::BitBtn1Click);
    BitBtn5 = przycisk("BitBtn5", "?", "Pomoc", &TOStrefy_RaportHist::BitBtn5Click);
    gora->addStretch(1);
    Button2 = przycisk("Button2", "Wyznacz", "Wyznacz", &TOStrefy_RaportHist::Button2Click);
    Button2->setDefault(true);

    Ekran = new velmo::ReportGridView(this);
    Ekran->setObjectName(QStringLiteral("Ekran"));
    Ekran->setHeaderGradient(velmo::kolorRGB(199, 0, 66), velmo::kolorRGB(242, 0, 71));
    Ekran->table()->setSelectionBehavior(QAbstractItemView::SelectRows);
    Ekran->table()->verticalHeader()->setDefaultSectionSize(21);
    root->addWidget(Ekran, 1);
    ModelEkranu = new velmo::grid::TModelFunkcjiKomorek(Ekran);
    Ekran->setModel(ModelEkranu);
    ModelEkranu->UstawSortowanie([this](int kolumna, Qt::SortOrder) {
        if (m_raport.Naglowek(kolumna))
            OdswiezSiatke();
    });
    connect(Ekran->table(), &QTableView::doubleClicked, this, [this](const QModelIndex &i) {
        // A proxy may show the rows in another order than the model, so the index is mapped back
        // first. The report counts the heading as row 0, hence the + 1: source row 0 is report row
        // 1.
        const QModelIndex s = Ekran->proxy() ? Ekran->proxy()->mapToSource(i) : i;
        EkranDblClick(s.row() + 1, s.column());
    });

    // From the start of the week until now. It writes to the date fields, so it has to come after
    // they are made.
    UstawOkres(PomoceEV::PoczatekTygodnia(), PomoceEV::Teraz());
    Robocze::UstawGradientyFormy(this);

    WybierzPojazdy = &velmo::wybierzPojazdyStref;
    // The editor, the picker and the map are held as functions, so they can be replaced; the
    // handlers do nothing when one of them is empty.
    EdytujUwage = [this](const TUwaga &uwaga) {
        return EdytujUwageWiersza(this, Strefy_RaportHist::kRodzajUwag, uwaga);
    };
    PokazMape = [this](const std::vector<Strefy_RaportHist::TSymbol> &symbole) {
        // The map lives on the stack and exec() blocks, so the symbols need to last only for this
        // call. The symbols are cleared before the new ones are added, latitude before longitude.
        TOMapaIkonki mapa(this);
        mapa.setWindowTitle(QStringLiteral("Lista alarmów"));
        mapa.UsunSymbole();
        for (const Strefy_RaportHist::TSymbol &s : symbole)
            mapa.DodajSymbol(s.Id, s.Tekst, s.Szerokosc, s.Dlugosc);
        mapa.exec();
    };
    OdswiezSiatke();
}

TOStrefy_RaportHist::~TOStrefy_RaportHist()
{
    // The grid is deleted with the other children after m_raport is gone, and its cells are read
    // from m_raport, so the model is taken off first.
    Ekran->setModel(nullptr);
    if (OStrefy_RaportHist == this)
        OStrefy_RaportHist = nullptr;
}

void TOStrefy_RaportHist::UstawPojazdy(const std::vector<std::int32_t> &ids)
{
    // Only the choice and its text change; the rows on show stay those of the last run until
    // "Wyznacz" is pressed.
    m_raport.WybranePojazdy = ids;
    ePojazd->setText(Strefy_RaportHist::TekstPojazdow(ids.size()));
}

void TOStrefy_RaportHist::UstawOkres(TDateTime od, TDateTime doDnia)
{
    // The period goes to the report and to the fields alike, because the next run reads the fields
    // and would overwrite a period set in the report alone.
    m_raport.Od = od;
    m_raport.Do = doDnia;
    eOdD->UstawDate(od);
    eDoD->UstawDate(doDnia);
}

void TOStrefy_RaportHist::odczytajDaty()
{
    // The two ends are taken separately: a negative value from a field leaves that end as it was.
    // With a usable "Od" and a negative "Do", only Od changes.
    const TDateTime od = eOdD->PobierzDate(), doDnia = eDoD->PobierzDate();
    if (od >= 0)
        m_raport.Od = od;
    if (doDnia >= 0)
        m_raport.Do = doDnia;
}

void TOStrefy_RaportHist::OdswiezSiatke()
{
    // The report's count includes the heading row and the model's does not, hence the - 1.
    ModelEkranu->Ustaw(Strefy_RaportHist::kLiczbaKolumn, m_raport.LiczbaWierszySiatki() - 1,
                       m_raport.FunkcjaKomorki());
    ModelEkranu->UstawKolumneSortowania(m_raport.KolumnaSortowania());
    velmo::pokazKolumneSortowania(*Ekran, m_raport.KolumnaSortowania());
    // The notes column takes the width the others leave.
    Ekran->fitColumns(Strefy_RaportHist::kUwagi);
}

void TOStrefy_RaportHist::Button2Click()
{
    // the request waits in a local event loop: a second click meanwhile starts nothing
    if (m_zajety)
        return;
    m_zajety = true;
    // The button is disabled as well as the flag being set: the flag also stops the picker, the
    // notes, the map and the exports, which would otherwise work on rows being replaced.
    Button2->setEnabled(false);
    // Read at the start of the run, so a date changed in the fields takes effect here and not
    // while it is being edited.
    odczytajDaty();
    m_raport.Wyznacz();
    Button2->setEnabled(true);
    m_zajety = false;
    // Filled again whatever the outcome, as the number of rows may have changed.
    OdswiezSiatke();
}

void TOStrefy_RaportHist::ePojazdClick()
{
    if (m_zajety || !WybierzPojazdy)
        return;
    // A picker that was not confirmed returns nothing and keeps the old choice; a confirmed empty
    // one clears it.
    if (auto ids = WybierzPojazdy(m_raport.WybranePojazdy))
        UstawPojazdy(*ids);
}

void TOStrefy_RaportHist::EkranDblClick(int wiersz, int kolumna)
{
    // Only the notes column can be edited; a double click elsewhere is ignored.
    if (m_zajety || kolumna != Strefy_RaportHist::kUwagi || !EdytujUwage)
        return;
    const Strefy_RaportHist::TRekAlarmStrefy *w = m_raport.WierszSiatki(wiersz);
    if (!w)
        return;
    // The editor gets a copy of the note in the order text, letter colour, background colour, and
    // ZapiszUwage takes them in the same order.
    const auto u = EdytujUwage(
            TUwaga{w->Uwaga, velmo::TColor(w->KolorNapisuUwagi), velmo::TColor(w->KolorTlaUwagi)});
    if (!u)
        return;
    // The row is named by its number again and not through `w`, so the pointer is not needed after
    // the dialog. The grid is refreshed after a failure too and shows what the report then holds.
    if (!m_raport.ZapiszUwage(wiersz, u->Tekst, u->Napis, u->Tlo))
        velmo::ui().showMessage(QStringLiteral("Nie udało się zapisać uwagi"),
                                QStringLiteral("Uwaga"), velmo::MessageKind::Error);
    OdswiezSiatke();
}

void TOStrefy_RaportHist::BitBtn1Click()
{
    if (!m_zajety && PokazMape)
        PokazMape(m_raport.SymboleMapy());
}

void TOStrefy_RaportHist::BitBtn2Click()
{
    if (m_zajety)
        return;
    // Made for one export and gone with it; the CSV export below works through the same class.
    TODrukPDF pdf;
    m_raport.EksportPDF(pdf);
}

void TOStrefy_RaportHist::BitBtn3Click()
{
    if (m_zajety)
        return;
    TODrukPDF pdf;
    m_raport.EksportCSV(pdf);
}

void TOStrefy_RaportHist::BitBtn4Click()
{
    // Printing uses the program's shared printer object and does nothing if there is none.
    if (!m_zajety && ODrukowanieTekstowe)
        m_raport.Wydruk(*ODrukowanieTekstowe);
}

void TOStrefy_RaportHist::BitBtn5Click()
{
    // Help is left to the main window's own command; without a main window the button has no
    // effect.
    if (OOGlowneVL)
        OOGlowneVL->Automatycznakontrolastref1Click();
}

bool TOStrefy_RaportHist::eventFilter(QObject *watched, QEvent *event)
{
    // Reacts to the release of whichever mouse button. Returning true keeps the release from the
    // line edit, while the press still reaches it.
    if (watched == ePojazd && event->type() == QEvent::MouseButtonRelease) {
        ePojazdClick();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void TOStrefy_RaportHist::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Restoring a minimised window is a spontaneous event and must not move it back under the main
    // window or register it twice.
    if (event->spontaneous())
        return;
    velmo::placeUnderMainWindow(this);
    velmo::registerOnWindowBar(this, QString(), false, kRodzajOkna);
    // Repeated here because the column widths set in the constructor were measured before the
    // window had its shown size.
    OdswiezSiatke();
}

void TOStrefy_RaportHist::hideEvent(QHideEvent *event)
{
    QWidget::hideEvent(event);
    // A minimised window keeps its place on the bar; only a real hide undoes the registration made
    // in showEvent.
    if (event->spontaneous())
        return;
    velmo::unregisterFromWindowBar(this);
}

namespace velmo {

void registerZoneAlarmHistoryWindow()
{
    registerCommandWindow(QStringLiteral("TOStrefy_RaportHist"), [](QWidget *owner) -> QWidget * {
        // The window is kept between uses with its choices and rows, and is built again only after
        // the destructor has cleared the pointer.
        if (!OStrefy_RaportHist)
            OStrefy_RaportHist = new TOStrefy_RaportHist(owner);
        return OStrefy_RaportHist;
    });
}

} // namespace velmo
