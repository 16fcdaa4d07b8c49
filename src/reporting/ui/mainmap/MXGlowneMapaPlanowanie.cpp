// The main map window's position balloon, its route planning on the map's menu, the planned route
// and the vehicle's track kept as corridors, the saved routes and the archive of the route data.
#include "reporting/ui/mainmap/MXGlowneMapa.h"

#include "core/RoboczeKomunikaty.h"
#include "core/WyborZBazyPojedynczy.h"
#include "maps/MapaWektorowa.h"
#include "reporting/ui/common/DodanieTrasy.h"
#include "reporting/ui/editors/KorytarzeED.h"
#include "reporting/ui/mainmap/MXGlowne_Dymek.h"
#include "reporting/ui/output/ReportGridView.h"
#include "shell/WyborPojazdow2.h"
#include "shell/ui/WprowadzTekst.h"
#include "shell/ui/WyborPojazdow2.h"

#include <QAction>
#include <QComboBox>
#include <QCursor>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
// The pictures of the route tools: a folder, a disk, a cross, a box taking in and giving out.
QIcon ikonaTrasy(int rodzaj)
{
    QPixmap pm(20, 20);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing, true);
    const QColor ciemny(40, 60, 90);
    p.setPen(QPen(ciemny, 1.2));
    // Draws a vertical stroke with a two-line head whose barbs end 3 pixels behind the tip.
    // Downwards it runs from y = 2 to 10 with barbs at 7; upwards from 11 to 3 with barbs at 6.
    const auto strzalka = [&](bool wDol) {
        p.setPen(QPen(QColor(0, 120, 60), 2));
        const int a = wDol ? 2 : 11, b = wDol ? 10 : 3;
        p.drawLine(QPoint(10, a), QPoint(10, b));
        p.drawLine(QPoint(10, b), QPoint(7, b + (wDol ? -3 : 3)));
        p.drawLine(QPoint(10, b), QPoint(13, b + (wDol ? -3 : 3)));
    };
    switch (rodzaj) {
    case 0: // "Ładuj trasę"
        p.setBrush(QColor(240, 200, 90));
        p.drawPolygon(QPolygon({QPoint(2, 5), QPoint(8, 5), QPoint(10, 7), QPoint(18, 7),
                                QPoint(18, 16), QPoint(2, 16)}));
        p.setBrush(QColor(252, 226, 140));
        p.drawPolygon(QPolygon({QPoint(4, 9), QPoint(19, 9), QPoint(17, 16), QPoint(2, 16)}));
        break;
    case 1: // "Zapisz nową trasę"
        p.setBrush(QColor(70, 110, 190));
        p.drawRoundedRect(QRectF(2.5, 2.5, 15, 15), 2, 2);
        p.setBrush(Qt::white);
        p.drawRect(QRectF(5.5, 3.5, 9, 5));
        p.setBrush(QColor(200, 210, 230));
        p.drawRect(QRectF(6, 11.5, 8, 5));
        break;
    case 2: // "Usuń trasę"
        p.setPen(QPen(QColor(190, 20, 40), 2.6, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPoint(5, 5), QPoint(15, 15));
        p.drawLine(QPoint(15, 5), QPoint(5, 15));
        break;
    default: // the archive: into the box, out of it
        p.setBrush(QColor(205, 170, 120));
        p.drawRect(QRectF(3.5, 11.5, 13, 6));
        p.drawLine(QPointF(3.5, 14.5), QPointF(16.5, 14.5));
        // Kind 3 points down into the box, any other kind that lands here points up. The arrow
        // comes last because it changes the pen.
        strzalka(rodzaj == 3);
        break;
    }
    return QIcon(pm);
}

// Makes one icon button owned by rodzic; placing it in a layout and connecting it is left to the
// caller.
QToolButton *narzedzie(QWidget *rodzic, const char *nazwa, int rodzaj, const QString &podpowiedz)
{
    auto *b = new QToolButton(rodzic);
    b->setObjectName(QString::fromLatin1(nazwa));
    b->setToolTip(podpowiedz);
    b->setIcon(ikonaTrasy(rodzaj));
    b->setIconSize(QSize(20, 20));
    b->setToolButtonStyle(Qt::ToolButtonIconOnly);
    b->setMinimumSize(28, 24);
    return b;
}
} // namespace

// Creates the planning object and gives it the window's services, then adds the menu items, the
// length label and the tool buttons. m_interakcja, PopupMenu2, m_pole and ePojazdNazwa must exist
// before the call, and gora must be the row holding ePojazdNazwa.
void TOMXGlowneMapa::zbudujPlanowanie(QHBoxLayout *gora)
{
    m_planowanie = std::make_unique<TOMXGlowneMapaPlanowanie>(m_dane, m_rys);
    TOMXGlowneMapaPlanowanie::Uslugi &u = m_planowanie->uslugi;
    // The length label is refreshed with each redraw that planning asks for, so it keeps step with
    // the route on the map.
    u.rysujMape = [this](bool nowa) {
        RysujMape(nowa);
        pokazDystans();
    };
    u.zapytajTekst = [this](const QString &caption, const QString &text, int max) {
        return TOWprowadzTekst::Zapytaj(this, caption, text, max);
    };
    u.edytorKorytarzy = [this](const std::function<bool(TKorytarzeEDLogika &)> &zapis) {
        // the editor is made for this save and freed with it
        TOKorytarzeED ed(this);
        // The callback fills the editor's logic first, and the dialog opens only if it returns
        // true.
        if (zapis(ed.Logika))
            PokazDialog(ed);
    };
    // Gives 0 when there is no vehicle list; ePojazdNazwaClick takes only ids above 0 as a
    // vehicle.
    WybierzPojazd = [] {
        if (!OWyborPojazdow2)
            return std::int32_t(0);
        return velmo::wybierzJedenPojazd(OWyborPojazdow2->Dane, [] { OWyborPojazdow2->exec(); });
    };
    WybierzZapisanaTrase = []() -> std::int32_t {
        if (!OWyborZBazyPojedynczy)
            return -1;
        TOWyborZBazyPojedynczy &w = *OWyborZBazyPojedynczy;
        w.KolumnaNazwy = QStringLiteral("TS_Nazwa");
        // The list object is shared and keeps its last result. Clearing it first means that
        // leaving without a choice gives -1, not the route picked the time before.
        w.WybraneId = -1;
        w.WybranaNazwa.clear();
        w.Wybierz();
        return w.WybraneId;
    };

    // the balloon, kept with the window
    m_dymek = new TOMXGlowne_Dymek(this);
    m_dymek->hide();
    // A click on the balloon hands over a time, and the grid moves to the matching row.
    m_dymek->klikniety = [this](TDateTime t) {
        WybierzWierszCzasu(t);
    };
    m_interakcja->okno.pokazDymek = [this](int punkt) {
        PokazDymek(punkt, QCursor::pos());
    };
    m_interakcja->okno.dymekWidoczny = [this] {
        return m_dymek->isVisible();
    };
    m_interakcja->okno.zamknijDymek = [this] {
        m_dymek->hide();
    };

    // the route items of the map's menu, right after its own: "Punkt pośredni trasy" is its eighth
    // item
    const auto pozycja = [this](const char *nazwa, const QString &tekst, auto slot) {
        QAction *a = PopupMenu2->addAction(tekst);
        a->setObjectName(QString::fromLatin1(nazwa));
        connect(a, &QAction::triggered, this, slot);
        return a;
    };
    pozycja("Pocztektrasy1", QStringLiteral("Początek trasy"),
            [this] { m_planowanie->Pocztektrasy1Click(m_interakcja->OstatnieKlikniecie); });
    pozycja("Koniectrasy1", QStringLiteral("Koniec trasy"),
            [this] { m_planowanie->Koniectrasy1Click(m_interakcja->OstatnieKlikniecie); });
    // Kept in a member because PopupMenu2Popup rewrites its text each time the menu opens.
    Punktporednitrasy1
            = pozycja("Punktporednitrasy1", QStringLiteral("Punkt pośredni trasy"), [this] {
                  m_planowanie->Punktporednitrasy1Click(m_interakcja->OstatnieKlikniecie);
              });
    PopupMenu2->addSeparator();
    pozycja("Przelicztras1", QStringLiteral("Przelicz trasę"), [this] {
        m_planowanie->Przelicztras1Click();
        pokazDystans();
    });
    pozycja("Usutras1", QStringLiteral("Usuń trasę"), [this] {
        // The route is removed first, then the text is reset, and pokazDystans copies it to the
        // label and decides whether the label stays visible.
        m_planowanie->Usutras1Click();
        m_planowanie->TekstDystansu = QStringLiteral("0km");
        pokazDystans();
    });
    PopupMenu2->addSeparator();
    pozycja("Zapiszjakokorytarz1", QStringLiteral("Zapisz jako korytarz"),
            &TOMXGlowneMapa::Zapiszjakokorytarz1Click);
    pozycja("Zapisztraspojazdujakokorytarz1", QStringLiteral("Zapisz trasę pojazdu jako korytarz"),
            &TOMXGlowneMapa::Zapisztraspojazdujakokorytarz1Click);
    // aboutToShow comes before the menu is drawn, so the changed item text is already there when
    // it appears.
    connect(PopupMenu2, &QMenu::aboutToShow, this, &TOMXGlowneMapa::PopupMenu2Popup);

    // the planned route's length over the map's upper left corner
    lTrasaDystans = new QLabel(m_pole);
    lTrasaDystans->setObjectName(QStringLiteral("lTrasaDystans"));
    lTrasaDystans->setText(QStringLiteral("0km"));
    lTrasaDystans->setToolTip(QStringLiteral("Długość wyznaczonej trasy"));
    lTrasaDystans->setStyleSheet(QStringLiteral(
            "background: #fffef2; border: 1px solid #b00034; padding: 1px 6px; color: #b00034;"
            " font-weight: bold;"));
    lTrasaDystans->move(6, 6);
    lTrasaDystans->hide();

    // the saved routes and the archive at the foot of the map's button panel
    QWidget *panel = findChild<QWidget *>(QStringLiteral("pGuzikiMapy"));
    BitBtn5 = narzedzie(panel, "BitBtn5", 0, QStringLiteral("Ładuj trasę"));
    SpeedButton5 = narzedzie(panel, "SpeedButton5", 1, QStringLiteral("Zapisz nową trasę"));
    bUsun = narzedzie(panel, "bUsun", 2, QStringLiteral("Usuń trasę"));
    XPSpeedButton18
            = narzedzie(panel, "XPSpeedButton18", 3, QStringLiteral("Archiwizuj dane trasy"));
    XPSpeedButton19 = narzedzie(panel, "XPSpeedButton19", 4,
                                QStringLiteral("Odczytaj dane trasy z archiwum"));
    if (auto *l = qobject_cast<QVBoxLayout *>(panel ? panel->layout() : nullptr)) {
        for (QToolButton *b : {BitBtn5, SpeedButton5, bUsun})
            l->addWidget(b, 0, Qt::AlignHCenter);
        l->addSpacing(8);
        for (QToolButton *b : {XPSpeedButton18, XPSpeedButton19})
            l->addWidget(b, 0, Qt::AlignHCenter);
    }
    auto *wyborPojazdu = new QToolButton(this);
    wyborPojazdu->setObjectName(QStringLiteral("bWyborPojazdu"));
    wyborPojazdu->setText(QStringLiteral("…"));
    wyborPojazdu->setToolTip(QStringLiteral("Wybierz pojazd z listy"));
    // Placed straight after the vehicle box: if that is item 3 of the row, the button becomes item
    // 4.
    gora->insertWidget(gora->indexOf(ePojazdNazwa) + 1, wyborPojazdu);
    connect(BitBtn5, &QToolButton::clicked, this, &TOMXGlowneMapa::BitBtn5Click);
    connect(SpeedButton5, &QToolButton::clicked, this, &TOMXGlowneMapa::SpeedButton5Click);
    connect(bUsun, &QToolButton::clicked, this, &TOMXGlowneMapa::bUsunClick);
    connect(XPSpeedButton18, &QToolButton::clicked, this, &TOMXGlowneMapa::XPSpeedButton18Click);
    connect(XPSpeedButton19, &QToolButton::clicked, this, &TOMXGlowneMapa::XPSpeedButton19Click);
    connect(wyborPojazdu, &QToolButton::clicked, this, &TOMXGlowneMapa::ePojazdNazwaClick);
}

void TOMXGlowneMapa::pokazDystans()
{
    lTrasaDystans->setText(m_planowanie->TekstDystansu);
    lTrasaDystans->adjustSize();
    // The label shows as soon as either end is set or a line exists, so a lone starting point is
    // enough. A first coordinate of 0 counts as not set.
    const bool trasa = m_rys.PoczatekTrasy.first != 0 || m_rys.KoniecTrasy.first != 0
                       || !m_rys.LiniaTrasy.empty();
    lTrasaDystans->setVisible(trasa);
}

void TOMXGlowneMapa::PokazDymek(int punkt, QPoint ekran)
{
    // The content is set before the balloon is placed and shown, so the previous point's text does
    // not appear at the new spot.
    m_dymek->UstawTresc(MXGlowne_Dymek::Tresc(m_dane, punkt));
    m_dymek->PokazPrzy(ekran);
    // Counting of mouse movements starts afresh for the balloon just shown.
    m_interakcja->LicznikRuchowDymka = 0;
}

void TOMXGlowneMapa::WybierzWierszCzasu(TDateTime czas)
{
    // the first row whose time is not before the given one
    for (std::size_t r = 0; r < m_dane.ListaWierszy.size(); ++r)
        if (m_dane.ListaWierszy[r].Czas >= czas) {
            WybierzWiersz(int(r));
            return;
        }
}

void TOMXGlowneMapa::PopupMenu2Popup()
{
    // The balloon's countdown is cleared as the menu opens.
    m_interakcja->OdliczanieDymka = 0;
    // The cursor is turned into map field coordinates, and the planning object answers with the
    // caption that fits that spot.
    Punktporednitrasy1->setText(
            m_planowanie->PopupMenu2Popup(m_pole->mapFromGlobal(QCursor::pos())));
}

void TOMXGlowneMapa::Zapiszjakokorytarz1Click()
{
    m_planowanie->Zapiszjakokorytarz1Click();
}

void TOMXGlowneMapa::Zapisztraspojazdujakokorytarz1Click()
{
    // The period comes from the window's fields as they stand now, not from the one stored in
    // m_dane.
    const auto [od, do_] = OkresZPol();
    m_planowanie->Zapisztraspojazdujakokorytarz1Click(od, do_);
}

// Loads a saved route and then shows it as if its vehicle and period had been entered by hand. The
// vehicle, period and limits are all set before bWyznaczClick runs.
void TOMXGlowneMapa::BitBtn5Click()
{
    const std::int32_t id = WybierzZapisanaTrase ? WybierzZapisanaTrase() : -1;
    // No choice arrives as -1, and nothing is changed then.
    if (id <= 0)
        return;
    m_dane.IdZapisanejTrasy = id;
    if (!m_planowanie->WczytajZapisanaTrase(id))
        return;
    // The saved route may name a vehicle the box does not list, so the list is read again before
    // looking it up.
    if (ePojazdNazwa->findData(m_dane.IdPojazdu) < 0)
        wczytajPojazdy();
    // findData gives -1 for an unknown vehicle; the box then falls back to its first entry.
    ePojazdNazwa->setCurrentIndex(std::max(0, ePojazdNazwa->findData(m_dane.IdPojazdu)));
    UstawOkres(m_dane.Od, m_dane.Do);
    m_siatka->table()->viewport()->update();
    m_dane.WczytajLimityPojazdu();
    bWyznaczClick();
}

void TOMXGlowneMapa::SpeedButton5Click()
{
    const auto [od, do_] = OkresZPol();
    TODodanieTrasy d(this);
    // The dialog gets the current vehicle and the period in the fields, and works on from those.
    d.UstawTrase(m_dane.IdPojazdu, od, do_);
    PokazDialog(d);
}

void TOMXGlowneMapa::bUsunClick()
{
    m_planowanie->bUsunClick();
}

void TOMXGlowneMapa::XPSpeedButton18Click()
{
    // the archive holds the events as read: the gap records the window put between them are
    // its own, and read back they would pass for positions (and get gap records of their own)
    std::vector<TRekZdarzenieStare> wszystkie = m_dane.Czytnik.Zdarzenia;
    std::vector<TRekZdarzenieStare> odczytane;
    // Dodatki runs parallel to the events by index. With five events and a gap mark at index 2,
    // events 0, 1, 3 and 4 are kept. An event beyond the end of Dodatki has no mark and counts as
    // read.
    for (std::size_t i = 0; i < wszystkie.size(); ++i)
        if (i >= m_dane.Dodatki.size() || !m_dane.Dodatki[i].Luka)
            odczytane.push_back(wszystkie[i]);
    // ZapiszBiz takes no list and works on the reader's own events, so the filtered list stands in
    // for them during the call.
    m_dane.Czytnik.Zdarzenia = std::move(odczytane);
    const DostepBDZ::WynikBiz w = m_dane.Czytnik.ZapiszBiz();
    // The full list goes back before the result is looked at, because Dodatki matches it by index
    // and would be out of step with the shorter one.
    m_dane.Czytnik.Zdarzenia = std::move(wszystkie);
    // a file that could not be written must not pass for an archive
    if (w == DostepBDZ::WynikBiz::BladPliku)
        Robocze::Komunikat(QStringLiteral("Nie udało się zapisać danych trasy do pliku."),
                           QStringLiteral("Uwaga"));
}

void TOMXGlowneMapa::XPSpeedButton19Click()
{
    // The flag is up for this one call only, so the next ordinary bWyznaczClick does not read the
    // archive. This holds as long as bWyznaczClick looks at the flag before it returns.
    m_dane.TrybArchiwum = true;
    bWyznaczClick();
    m_dane.TrybArchiwum = false;
}

void TOMXGlowneMapa::ePojazdNazwaClick()
{
    const std::int32_t id = WybierzPojazd ? WybierzPojazd() : 0;
    // The planning object is told of the result even when it is 0, before the box is adjusted.
    m_planowanie->UstawPojazdZWyboru(id);
    // A chosen vehicle missing from the box makes the list be read again; if it is still missing,
    // or nothing was chosen, the first entry is selected.
    if (id > 0 && ePojazdNazwa->findData(id) < 0)
        wczytajPojazdy();
    ePojazdNazwa->setCurrentIndex(id > 0 ? std::max(0, ePojazdNazwa->findData(id)) : 0);
}
