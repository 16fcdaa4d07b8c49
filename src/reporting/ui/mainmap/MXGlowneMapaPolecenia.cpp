// The main map window's commands on its period and its selection, printing, the GPX export and
// the dialogs it opens (parallel vehicles, highlight rules, column chooser).
#include "reporting/ui/mainmap/MXGlowneMapa.h"

#include "core/Cp1250.h"
#include "core/DateTime.h"
#include "core/Oglowny.h"
#include "core/RoboczeDaty.h"
#include "core/RoboczeKomunikaty.h"
#include "events/CacheDanychB.h"
#include "maps/CacheGeo.h"
#include "platform/UiServices.h"
#include "reporting/mainmap/MXGlowneMapaDialogi.h"
#include "reporting/mainmap/MXGlowneMapaGPX.h"
#include "reporting/mainmap/MXGlowneMapaOkres.h"
#include "reporting/mainmap/MXGlowneMapa_Opcje.h"
#include "reporting/output/Drukara.h"
#include "reporting/ui/mainmap/MXGlowneMapa_DodajWyrAktWe.h"
#include "reporting/ui/mainmap/MXGlowneMapa_Opcje.h"
#include "reporting/ui/mainmap/MXGlowneMapa_Wydruk.h"
#include "reporting/ui/mainmap/MXMapaWielePoj.h"
#include "reporting/ui/mainmap/MXMapa_KrotkiePodsumowanie.h"
#include "reporting/ui/operation/EV_RaportOgolny.h"
#include "reporting/ui/output/ReportGridView.h"
#include "reporting/ui/output/WyborWyswKolumn.h"
#include "reporting/ui/trips/EV_Przejazdy.h"
#include "server/WarstwaBaz.h"
#include "shell/ParametryFunkcjonalnosci.h"
#include "shell/ui/ChartPanel.h"
#include "shell/ui/WprowadzCzas.h"
#include "shell/ui/WprowadzDate.h"

#include <QApplication>
#include <QComboBox>
#include <QCursor>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScreen>
#include <QTableView>
#include <QToolButton>

namespace {
// Builds a text-only tool button. The parent widget owns it, so no caller deletes it, and the name
// goes through fromLatin1, so it must stay plain Latin-1 text.
QToolButton *przycisk(QWidget *rodzic, const char *nazwa, const QString &tekst,
                      const QString &podpowiedz)
{
    auto *b = new QToolButton(rodzic);
    b->setObjectName(QString::fromLatin1(nazwa));
    b->setText(tekst);
    b->setToolTip(podpowiedz);
    b->setToolButtonStyle(Qt::ToolButtonTextOnly);
    return b;
}
} // namespace

// Adds this group of commands to a window that is already half built: the top row must already
// hold BitBtn1 and eDoT, and the grid, the charts and the options dialog must exist, since all of
// them are used here. It also installs PokazDialog and ObrazOkna, which the commands below call,
// so it has to run before any of them can be used.
void TOMXGlowneMapa::zbudujPolecenia(QHBoxLayout *gora)
{
    // the period clipboard beside the period boxes, then the window's tools
    bbKopiujWstawDaty = przycisk(this, "bbKopiujWstawDaty", QStringLiteral("⇄"),
                                 QStringLiteral("Kopiuj / wstaw przedział dat"));
    ppKopiujWstawDaty = new QMenu(this);
    ppKopiujWstawDaty->addAction(QStringLiteral("Kopiuj przedział dat"), this,
                                 &TOMXGlowneMapa::Kopiujprzedziadat1Click);
    ppKopiujWstawDaty->addAction(QStringLiteral("Wstaw przedział dat"), this,
                                 &TOMXGlowneMapa::Wstawprzedziadat1Click);
    // popup() returns at once and leaves the menu open at the mouse, unlike exec(), which would
    // block here.
    connect(bbKopiujWstawDaty, &QToolButton::clicked, this,
            [this] { ppKopiujWstawDaty->popup(QCursor::pos()); });
    XPSpeedButton16 = przycisk(this, "XPSpeedButton16", QStringLiteral("Wiele tras"),
                               QStringLiteral("Wybór pojazdów do równoległego podglądu trasy"));
    XPSpeedButton9
            = przycisk(this, "XPSpeedButton9", QStringLiteral("Wydruk"), QStringLiteral("Wydruk"));
    XPSpeedButton15 = przycisk(this, "XPSpeedButton15", QStringLiteral("GPX"),
                               QStringLiteral("Eksport do GPX"));
    BitBtn2 = new QPushButton(QStringLiteral("Kolumny"), this);
    BitBtn2->setObjectName(QStringLiteral("BitBtn2"));
    BitBtn2->setToolTip(QStringLiteral("Wybierz wyświetlane kolumny"));
    // The place is taken from BitBtn1 rather than from a fixed number, so the row may change in
    // front of it. With BitBtn1 at 5 the four tools land at 6, 7, 8 and 9.
    const int za = gora->indexOf(BitBtn1) + 1;
    gora->insertWidget(za, BitBtn2);
    gora->insertWidget(za + 1, XPSpeedButton16);
    gora->insertWidget(za + 2, XPSpeedButton9);
    gora->insertWidget(za + 3, XPSpeedButton15);
    // eDoT is looked up only now, after the four insertions, so its index is right whichever side
    // of BitBtn1 it stands on.
    gora->insertWidget(gora->indexOf(eDoT) + 1, bbKopiujWstawDaty);
    connect(BitBtn2, &QPushButton::clicked, this, &TOMXGlowneMapa::BitBtn2Click);
    connect(XPSpeedButton9, &QToolButton::clicked, this, &TOMXGlowneMapa::XPSpeedButton9Click);
    connect(XPSpeedButton15, &QToolButton::clicked, this, &TOMXGlowneMapa::XPSpeedButton15Click);
    connect(XPSpeedButton16, &QToolButton::clicked, this, &TOMXGlowneMapa::XPSpeedButton16Click);

    // the grid's menu (the charts open the same one)
    PopupMenu1 = m_siatka->contextMenu();
    // The first action the grid put in its menu serves as the anchor for the new ones. value(0)
    // gives null for an empty menu, and insertAction then simply appends.
    QAction *pierwsza = PopupMenu1->actions().value(0);
    // Each action goes in just before the same anchor, so the menu shows them in the order of the
    // calls below and above the grid's own entries.
    const auto dodaj = [&](const QString &tekst, auto slot) {
        auto *a = new QAction(tekst, PopupMenu1);
        connect(a, &QAction::triggered, this, slot);
        PopupMenu1->insertAction(pierwsza, a);
        return a;
    };
    dodaj(QStringLiteral("Początek okresu"), &TOMXGlowneMapa::Pocztekokresu1Click);
    dodaj(QStringLiteral("Koniec okresu"), &TOMXGlowneMapa::Koniecokresu1Click);
    dodaj(QStringLiteral("Zaznacz wszystko"), &TOMXGlowneMapa::Zaznaczwszystko1Click);
    dodaj(QStringLiteral("Krótkie podsumowanie zaznaczenia"),
          [this] { Krtkiepodsumowaniezaznaczenia1Click(QCursor::pos()); });
    dodaj(QStringLiteral("Raport eksploatacji"), &TOMXGlowneMapa::Raporteksploatacji1Click);
    Raportprzejazdw1
            = dodaj(QStringLiteral("Raport przejazdów"), &TOMXGlowneMapa::Raportprzejazdw1Click);
    // Divides the commands added here from the entries the grid already had.
    PopupMenu1->insertSeparator(pierwsza);
    // Qt reports the click in the chart's own coordinates, so the point is mapped to the screen
    // before the shared menu opens there.
    for (TOChartPanel *w : m_wykresy) {
        w->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(w, &QWidget::customContextMenuRequested, this,
                [this, w](const QPoint &p) { PopupMenu1->popup(w->mapToGlobal(p)); });
    }

    // the highlight rules of the options: added and edited in their own dialog
    m_opcje->EdytorReguly = [this](const TOMXGlowneMapa_Opcje::Regula *r)
            -> std::optional<TOMXGlowneMapa_Opcje::Regula> {
        TOMXGlowneMapa_DodajWyrAktWe d(m_opcje);
        if (r) {
            d.Edit1->setText(r->Tekst);
            d.Kolor = r->Kolor;
        }
        PokazDialog(d);
        if (d.Wynik != 1)
            return std::nullopt;
        // The text is cut to the length limit here, before the rule leaves the editor.
        return TOMXGlowneMapa_Opcje::Regula{d.Edit1->text().left(MXGlowneMapa::kDlugoscReguly),
                                            d.Kolor};
    };
    // Dialogs are run through this replaceable function, and callers read the dialog's Wynik
    // afterwards instead of a return value. A replacement must therefore also leave Wynik set as
    // the buttons would.
    PokazDialog = [](QDialog &d) {
        d.exec();
    };
    ObrazOkna = [this] {
        // the window as shown, painted fully first
        QCoreApplication::processEvents();
        repaint();
        QCoreApplication::processEvents();
        repaint();
        QCoreApplication::processEvents();
        return grab().toImage().convertToFormat(QImage::Format_RGB888);
    };
}

// The table shows a proxy model, so its current row number can differ from the row in the data.
// The index is mapped back to the source first; -1 means that no row is current.
int TOMXGlowneMapa::WybranyWiersz() const
{
    const QModelIndex i = m_siatka->proxy()->mapToSource(m_siatka->table()->currentIndex());
    return i.isValid() ? i.row() : -1;
}

// Writes one end of the period into its pair of boxes and leaves the other end untouched. The
// instant is split into a date text and a time text, because the boxes are filled as if typed.
void TOMXGlowneMapa::ustawOkresPol(bool poczatek, TDateTime t)
{
    const MXGlowneMapaOkres::TTekstyChwili s = MXGlowneMapaOkres::TekstyChwili(t);
    if (poczatek) {
        eOdD->UstawDateTekst(s.data);
        eOdT->UstawCzasTekst(s.czas);
    } else {
        eDoD->UstawDateTekst(s.data);
        eDoT->UstawCzasTekst(s.czas);
    }
}

// Takes the start of the period from the current grid row. When that row yields no time the boxes
// keep what they had; the grid is repainted in either case.
void TOMXGlowneMapa::Pocztekokresu1Click()
{
    if (const auto t = MXGlowneMapaOkres::CzasWierszaOkresu(m_dane, WybranyWiersz()))
        ustawOkresPol(true, *t);
    m_siatka->table()->viewport()->update();
}

// The counterpart for the end of the period. It does not compare the new end with the start.
void TOMXGlowneMapa::Koniecokresu1Click()
{
    if (const auto t = MXGlowneMapaOkres::CzasWierszaOkresu(m_dane, WybranyWiersz()))
        ustawOkresPol(false, *t);
    m_siatka->table()->viewport()->update();
}

// Sets both ends from the whole span of the loaded data, or neither when there is no span to take.
void TOMXGlowneMapa::Zaznaczwszystko1Click()
{
    if (const auto o = MXGlowneMapaOkres::CalyOkres(m_dane)) {
        ustawOkresPol(true, o->first);
        ustawOkresPol(false, o->second);
    }
    m_siatka->table()->viewport()->update();
}

// Reads both ends of the period from the texts of the boxes, each on its own, with 0 standing for
// an end that can't be read. Callers that need a full period must test both values for 0 before
// they use them.
std::pair<TDateTime, TDateTime> TOMXGlowneMapa::OkresZPol() const
{
    // "20" before the yy-mm-dd date and ":00" after the hh:mm time, as the boxes show them
    const auto czytaj = [](const TWprowadzDate *d, const TWprowadzCzas *c) -> TDateTime {
        // a box with untyped places is unreadable, not a default date
        if (d->Tekst().contains(u' ') || c->Tekst().contains(u' '))
            return 0;
        // The boxes hold Unicode text while the parser takes CP1250, so both texts are converted
        // first. A text that has no blanks but still isn't a valid date or time ends as 0 too.
        const auto t = Robocze::TekstKrotkiNaDataCzas(velmo::toCp1250(d->Tekst()),
                                                      velmo::toCp1250(c->Tekst()));
        return t ? *t : 0;
    };
    return {czytaj(eOdD, eOdT), czytaj(eDoD, eDoT)};
}

// Shows a short summary of the period at the given screen point. The point is passed in, so the
// window opens where the menu command was chosen.
void TOMXGlowneMapa::Krtkiepodsumowaniezaznaczenia1Click(QPoint kursor)
{
    const auto [od, do_] = OkresZPol();
    const auto w = MXGlowneMapaDialogi::KrotkiePodsumowanie(m_dane.Czytnik.Zdarzenia, od, do_);
    // No summary for this period means no window, and one already open keeps its former content.
    if (!w)
        return;
    // Created on first use and then kept, so later calls only refill the same window. This window
    // is its parent and deletes it.
    if (!OMXMapa_KrotkiePodsumowanie)
        OMXMapa_KrotkiePodsumowanie = new TOMXMapa_KrotkiePodsumowanie(this);
    OMXMapa_KrotkiePodsumowanie->Wypelnij(*w);
    // screenAt gives null when the point lies on no screen, for example in a gap between monitors.
    // This window's own screen is used then, and a fixed 1920 by 1080 area if even that is
    // missing.
    QScreen *s = QGuiApplication::screenAt(kursor);
    if (!s)
        s = screen();
    OMXMapa_KrotkiePodsumowanie->Pokaz(kursor, s ? s->geometry() : QRect(0, 0, 1920, 1080));
}

// Opens the operation report for this vehicle and period and calculates it straight away. The
// report window is made once and reused, so vehicle, name and period are all set again on each
// call.
void TOMXGlowneMapa::Raporteksploatacji1Click()
{
    if (!ORaportOgolny)
        ORaportOgolny = new TOEV_RaportOgolny(this);
    const auto [od, do_] = OkresZPol();
    if (od == 0 || do_ == 0)
        return;
    ORaportOgolny->UstawPojazd(m_dane.IdPojazdu);
    ORaportOgolny->ePojazd()->setText(ePojazdNazwa->currentText());
    ORaportOgolny->UstawOkres(od, do_);
    // With function 13 off the method stops here: the report has its vehicle and period but is
    // neither shown nor calculated.
    if (!velmo::CzyFunkcjaAktywna(13))
        return;
    ORaportOgolny->show();
    ORaportOgolny->raise();
    // Runs the report as if its own button had been pressed. It has to come after the vehicle and
    // the period are set, since it works from them.
    ORaportOgolny->bWyznaczClick();
}

// Does the same for the trips report, but checks the period before the window is created, so an
// unreadable date costs nothing.
void TOMXGlowneMapa::Raportprzejazdw1Click()
{
    const auto [od, do_] = OkresZPol();
    if (od == 0 || do_ == 0)
        return;
    if (!OEV_Przejazdy)
        OEV_Przejazdy = new TOEV_Przejazdy(this);
    // The window is shared between calls, so it is put back to a single vehicle before that
    // vehicle is set.
    OEV_Przejazdy->UstawWielePojazdow(false);
    OEV_Przejazdy->UstawPojazd(m_dane.IdPojazdu);
    // The vehicle kind comes from the cache; without a cache the report keeps the kind it had.
    if (OCacheDanychB)
        OEV_Przejazdy->UstawRodzajPojazdu(OCacheDanychB->PojazdTP1(m_dane.IdPojazdu));
    OEV_Przejazdy->UstawOkres(od, do_);
    if (!velmo::CzyFunkcjaAktywna(14))
        return;
    OEV_Przejazdy->show();
    OEV_Przejazdy->raise();
    OEV_Przejazdy->bWyznaczClick();
}

// Puts the period together with the vehicle's name and id into the clipboard kept by the main
// window, from where Wstawprzedziadat1Click fetches it. It reads the boxes as values, not through
// OkresZPol, so there is no test for untyped places.
void TOMXGlowneMapa::Kopiujprzedziadat1Click()
{
    if (!oglowny)
        return;
    Toglowny::TOkresSchowka s;
    s.Od = Robocze::PolaczDateICzas(eOdD->PobierzDate(), eOdT->PobierzCzas());
    s.Do = Robocze::PolaczDateICzas(eDoD->PobierzDate(), eDoT->PobierzCzas());
    s.NazwaPojazdu = ePojazdNazwa->currentText();
    s.IdPojazdu = m_dane.IdPojazdu;
    oglowny->KopiujOkres(s);
}

void TOMXGlowneMapa::Wstawprzedziadat1Click()
{
    if (!oglowny)
        return;
    Toglowny::TOkresSchowka s;
    // The record goes in holding this window's vehicle and comes back holding the copied one. The
    // result tells separately whether the period and whether the vehicle is to be taken over.
    s.IdPojazdu = m_dane.IdPojazdu;
    const Toglowny::TWstawienie w = oglowny->WstawOkres(s);
    if (!w.okres)
        return;
    UstawOkres(s.Od, s.Do);
    if (w.pojazd) {
        // the vehicle itself, its serial number and axle-load flag with it
        UstawPojazd(s.IdPojazdu);
        // setEditText has no effect on a combo box that isn't editable. The name is therefore
        // checked afterwards and, if it didn't take, looked up in the list; a name that isn't
        // listed leaves the box as it was.
        ePojazdNazwa->setEditText(s.NazwaPojazdu);
        if (ePojazdNazwa->currentText() != s.NazwaPojazdu) {
            const int i = ePojazdNazwa->findText(s.NazwaPojazdu);
            if (i >= 0)
                ePojazdNazwa->setCurrentIndex(i);
        }
    }
}

void TOMXGlowneMapa::BitBtn2Click()
{
    // The dialog works on the window's own column set through a plain pointer; ownership stays
    // with this window.
    TOWyborWyswKolumn d(this, m_kolumnyParametrow.get());
    PokazDialog(d);
    // After OK the current row is processed again so that the new columns take effect at once.
    // Without a current row WybranyWiersz would give -1, hence the check.
    if (d.Wynik == 1 && m_siatka->table()->currentIndex().isValid())
        poWyborzeWiersza(WybranyWiersz());
}

void TOMXGlowneMapa::XPSpeedButton16Click()
{
    // The dialog works on the vehicle list in m_dane and calls back with an index into it whenever
    // the map should switch to another vehicle.
    TOMXMapaWielePoj d(m_dane.WielePojazdow, this);
    d.PrzelaczPojazd = [this](std::size_t i) {
        PrzelaczPojazd(i);
    };
    // One pixel below the vehicle box: with its top at 100 and a height of 24 the dialog opens at
    // 125.
    const QPoint lg = ePojazdNazwa->mapToGlobal(QPoint(0, ePojazdNazwa->height() + 1));
    d.move(lg);
    PokazDialog(d);
    m_siatka->table()->viewport()->update();
}

void TOMXGlowneMapa::XPSpeedButton9Click()
{
    TOMXGlowneMapa_Wydruk d(this);
    d.UstawJakosc(m_dane.Konfiguracja.JakoscWydruku);
    PokazDialog(d);
    // 1 prints the picture of the window and 2 prints the map; with other results nothing is
    // printed or saved.
    if (d.Wynik != 1 && d.Wynik != 2)
        return;
    // The quality is saved before printing starts, so the choice is kept even if the user then
    // cancels the printer selection. Drukuj reads it from the same configuration.
    m_dane.Konfiguracja.JakoscWydruku = d.Jakosc();
    m_dane.ZapiszKonfiguracje();
    Drukuj(d.Wynik == 2);
}

// Prints a header and below it either the map bitmap or a picture of the window. Once the print
// job has begun there is no early return, so it always reaches ZakonczWydruk.
void TOMXGlowneMapa::Drukuj(bool mapa)
{
    if (!ODrukara || !ODrukara->WybierzDrukarke())
        return;
    if (!ODrukara->RozpocznijWydruk()) {
        Robocze::Komunikat(QStringLiteral("Nie można rozpocząć wydruku."),
                           QStringLiteral("Wydruk"));
        return;
    }
    ODrukara->Y = ODrukara->MarginesGorny;
    // The screen size is remembered because m_bitmapa may be replaced by a larger one for the
    // print.
    const QSize ekran = m_bitmapa.size();
    const std::optional<QSize> rozmiar
            = MXGlowneMapaDialogi::RozmiarMapyWydruku(m_dane.Konfiguracja.JakoscWydruku);
    // A quality that has its own size gets the map redrawn into a bitmap of that size; otherwise
    // the bitmap already on screen is printed as it is.
    if (rozmiar) {
        m_bitmapa = QImage(*rozmiar, QImage::Format_RGB32);
        m_bitmapa.fill(Qt::white);
        // The flag is on only around this one drawing, so that later screen drawing doesn't use
        // the print settings.
        m_rys.Drukowanie = true;
        RysujMape(true);
        m_rys.Drukowanie = false;
    }
    MXGlowneMapaOkres::TNaglowekWydruku n;
    n.NazwaPojazdu = ePojazdNazwa->currentText();
    std::tie(n.PierwszaPraca, n.OstatniaPraca) = MXGlowneMapaOkres::CzasPracy(m_dane);
    n.Od = Robocze::PolaczDateICzas(eOdD->PobierzDate(), eOdT->PobierzCzas());
    n.Do = Robocze::PolaczDateICzas(eDoD->PobierzDate(), eDoT->PobierzCzas());
    n.NajwczesniejszyCzas = m_rys.NajwczesniejszyCzas;
    n.NajpozniejszyCzas = m_rys.NajpozniejszyCzas;
    // The registration, make and colour stay empty when the database layer or the vehicle's
    // description isn't available; the header is printed all the same.
    if (OWarstwaBaz) {
        TOWarstwaBaz::TOpisPojazdu o;
        if (OWarstwaBaz->KopiujOpisPojazdu(m_dane.IdPojazdu, o)) {
            n.Rejestracja = velmo::fromCp1250(o.Rejestracja);
            n.Marka = velmo::fromCp1250(o.Marka);
            n.Kolor = velmo::fromCp1250(o.Kolor);
        }
    }
    MXGlowneMapaOkres::DrukujNaglowek(*ODrukara, n, mapa);
    if (mapa)
        MXGlowneMapaOkres::DrukujObraz(*ODrukara, m_bitmapa);
    else if (ObrazOkna)
        MXGlowneMapaOkres::DrukujObraz(*ODrukara, ObrazOkna());
    // Puts a bitmap of the screen size back and redraws it. It must follow the printing, which
    // still reads m_bitmapa.
    if (rozmiar) {
        m_bitmapa = QImage(ekran, QImage::Format_RGB32);
        m_bitmapa.fill(Qt::white);
        RysujMape(true);
    }
    ODrukara->ZakonczWydruk();
}

void TOMXGlowneMapa::XPSpeedButton15Click()
{
    const QString plik
            = velmo::ui().chooseSaveFile(QStringLiteral("Eksport do GPX"),
                                         QStringLiteral("Plik GPX (*.gpx)"), QStringLiteral("gpx"));
    // An empty name means the file dialog was cancelled, and no data is collected then.
    if (plik.isEmpty())
        return;
    const MXGlowneMapaGPX::TUstawienia u = MXGlowneMapaGPX::WczytajUstawienia();
    // the period of the boxes, as the window shows it
    const TDateTime od = Robocze::PolaczDateICzas(eOdD->PobierzDate(), eOdT->PobierzCzas());
    const TDateTime do_ = Robocze::PolaczDateICzas(eDoD->PobierzDate(), eDoT->PobierzCzas());
    // The export asks for addresses through this function. Town and street are joined by one
    // space, so "A" and "B" give "A B", while a missing street leaves "A" with the space after it.
    const QByteArray gpx = MXGlowneMapaGPX::Gpx(
            MXGlowneMapaGPX::ZdarzeniaOkresu(m_dane, od, do_), u, [](double dl, double szer) {
                const TRekAdresPozycji a = cacheGeoGlowny().AdresZWspolrzednych(dl, szer);
                QString t = a.Miasto;
                t += QLatin1Char(' ');
                t += a.Ulica;
                return t;
            });
    // An empty text means success; otherwise it is the message shown to the user.
    const QString blad = MXGlowneMapaGPX::Zapisz(plik, gpx);
    if (!blad.isEmpty())
        Robocze::Komunikat(blad, QStringLiteral("Eksport do GPX"));
}
