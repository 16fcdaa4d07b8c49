// The terminal message panel's actions: sending to the selected vehicle and to a group, the
// templates, "GPS", the corridor with its automatic control, the attachments, the full refresh,
// the documents and the map; and what other windows call to hand the panel a vehicle, a text, a
// point or a route.
#include "messaging/ui/KomRQ2_Panel.h"

#include "core/Oglowny.h"
#include "core/RoboczeKomunikaty.h"
#include "events/CacheDanychB.h"
#include "messaging/KomSMS_Pomoce.h"
#include "messaging/ui/EV_RaportKomunikacji.h"
#include "messaging/ui/KomRQ1_DodajAlarmKoryt.h"
#include "messaging/ui/KomRQ1_Pliki.h"
#include "messaging/ui/KomRQ2_Zalaczniki.h"
#include "messaging/ui/KomSMSPanel_Opcje.h"
#include "platform/ProgramFolder.h"
#include "platform/UiServices.h"
#include "server/DostepXML.h"
#include "server/XMLDataBin.h"
#include "shell/ui/OGlowneVL.h"
#include "shell/ui/WprowadzCzas.h"
#include "shell/ui/WprowadzDate.h"
#include "shell/ui/WprowadzTekst.h"
#include "shell/ui/WyborPojazdow2.h"
#include "shell/ui/WyborZListy.h"
#include "tables/BXML_Korytarze.h"
#include "tables/BXML_Strefy.h"
#include "tables/BXML_SzablonySMS.h"
#include "tracking/ZarzadzanieSledzeniem.h"
#include "tracking/ui/SledzenieMapaWew.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>

#include <cmath>

namespace {

// The editor and the title box as the route and point blocks see them.
KomRQ::TEdytor edytor(const QPlainTextEdit *m, const QComboBox *t)
{
    // A snapshot of both boxes. The block functions return new texts, and nothing in the panel
    // changes until the caller writes both of them back.
    return {m->toPlainText(), t->currentText()};
}

} // namespace

// Dane has to exist before this runs, because one of the callbacks is stored in it. The lambdas
// look at globals such as ODostepXML when they are called, not now, so a service created later is
// still found.
void TOKomRQ2_Panel::UstawDomyslneAkcje()
{
    UslugiWysylania.wyslijKomunikat = [](QByteArrayView sn, const QString &t, TDateTime c) {
        // Without a server access object the send ends with the exception status, so callers treat
        // it like any other status that is not kStatusOK.
        return ODostepXML ? ODostepXML->WyslijKomunikatRQ1(sn, t, c) : StatusXML::Wyjatek;
    };
    UslugiWysylania.wyslijPlik
            = [](QByteArrayView dane, const QByteArray &sciezka, const QByteArray &plik) {
                  TOXMLDataBin bin;
                  return bin.WyslijPlik(dane, sciezka, plik);
              };
    UslugiWysylania.sformatowany = [this](std::int32_t sn) {
        return Dane->Formatowany(sn);
    };
    UslugiWysylania.komunikat = [](const QString &t, const QString &c) {
        velmo::ui().showMessage(t, c);
    };
    UslugiWysylania.teraz = [this] {
        return Dane->Teraz();
    };
    WybierzPojazdyGrupy = [this] {
        return WybierzSNPojazdow();
    };
    PodajNazweSzablonu = [this] {
        return TOWprowadzTekst::Zapytaj(this, QStringLiteral("Podaj nazwę szablonu"), QString(),
                                        TOBXML_SzabSMS::kNazwa);
    };
    PokazKontroleKorytarza = [this](KomRQ::TDaneKontroli &dane) {
        TOKomRQ1_DodajAlarmKoryt d(this, QString(), [this] { return Dane->Teraz(); });
        d.exec();
        // The dialog's Wynik decides, not the value exec() returns. On anything but 1 the caller's
        // dane stays as it was.
        if (d.Wynik != 1)
            return false;
        dane = d.DaneKontroli();
        return true;
    };
    PokazDokumenty = [this](std::int32_t sn) {
        TOKomRQ1_Pliki d(this);
        d.SNWybrany = sn;
        d.exec();
    };
    PokazRaport = [this] {
        TOEV_RaportKomunikacji *w = velmo::communicationReportWindow(window());
        w->show();
        w->raise();
        w->activateWindow();
    };
    // selecting a tab moves the attached map to its vehicle
    Dane->PokazNaMapie = [this](std::int32_t id) {
        // With no map open, changing tabs does nothing here; the map is opened only by
        // bNaMapeClick.
        if (!Mapa)
            return;
        Mapa->WybierzPojazd(id);
        Mapa->UstawSledzonyPojazd(id);
    };
    PokazZalaczniki = [this](QStringList &lista) {
        TOKomRQ2_Zalaczniki d(lista, this);
        d.exec();
    };
}

// --- entries from other windows ------------------------------------------------------------------

void TOKomRQ2_Panel::Pokaz()
{
    // show() alone would leave a minimized window minimized, so it is restored first.
    if (isMinimized())
        showNormal();
    show();
    raise();
    activateWindow();
}

int TOKomRQ2_Panel::LiczbaZalacznikow() const
{
    return int(Dane->Zalaczniki.size());
}

void TOKomRQ2_Panel::WyczyscZalaczniki()
{
    // The list and the count on the button have to change together, as nothing links them
    // automatically.
    Dane->Zalaczniki.clear();
    bZal->setText(QStringLiteral("Zal:0"));
}

void TOKomRQ2_Panel::UstawTytul(const QString &tytul)
{
    eTytul->setEditText(tytul);
}

void TOKomRQ2_Panel::UstawTekst(const QString &tekst)
{
    mTresc->setPlainText(tekst);
}

void TOKomRQ2_Panel::WstawPunkt(double szer, double dl)
{
    const KomRQ::TEdytor e = KomRQ::WstawPunkt(edytor(mTresc, eTytul), szer, dl);
    mTresc->setPlainText(e.tekst);
    eTytul->setEditText(e.tytul);
}

void TOKomRQ2_Panel::WstawTrase(const GeometriaTrasy::TPunktXY &start,
                                const GeometriaTrasy::TPunktXY &koniec,
                                const std::vector<GeometriaTrasy::TPunktXY> &trasa,
                                const std::vector<GeometriaTrasy::TPunktXY> &posrednie)
{
    // The limit on route points comes from the options dialog's controls as they are at this
    // moment. The route replaces the editor's whole text with the combined result, so the text
    // already typed has to go in through edytor().
    const KomRQ::TEdytor e = KomRQ::WstawTrase(edytor(mTresc, eTytul), start, koniec, trasa,
                                               posrednie, Opcje->Opcje().MaxPktKorytarz);
    mTresc->setPlainText(e.tekst);
    eTytul->setEditText(e.tytul);
}

// --- sending
// --------------------------------------------------------------------------------------

namespace {

// The operator and the title join their lists (and files) when new; the boxes get the sorted
// lists back with the typed texts kept.
void zapamietaj(QComboBox *box, QStringList &lista, const QString &plik)
{
    // The text is copied first because clear() below would wipe it. When DodajDoListy reports
    // nothing added, the box is left untouched.
    const QString tekst = box->currentText();
    if (!KomRQ::DodajDoListy(lista, tekst, velmo::programPath(plik)))
        return;
    // Clearing and refilling would otherwise emit change signals for texts the user never chose.
    const QSignalBlocker b(box);
    box->clear();
    box->addItems(lista);
    box->setEditText(tekst);
}

} // namespace

// Sends the editor's text and the attachments to the selected tab's vehicle. Nothing happens with
// an empty text, with no tab selected or with a serial number of 0 or less, so a free tab cannot
// send.
void TOKomRQ2_Panel::bWyslijClick()
{
    const QString tekst = mTresc->toPlainText();
    if (tekst.isEmpty() || !Dane->Wybrana || Dane->Wybrana->SN <= 0)
        return;
    zapamietaj(cbOper, ListaOperatorow, QStringLiteral("opers.txt"));
    zapamietaj(eTytul, ListaTytulow, QStringLiteral("rq2paneltyt.txt"));
    QCoreApplication::processEvents();
    const KomRQ::TWynikWysylania w
            = KomRQ::WyslijDoPojazdu(UslugiWysylania, Dane->Wybrana->SN, eTytul->currentText(),
                                     cbOper->currentText(), tekst, Dane->Zalaczniki);
    // The attachments are dropped whatever the status was. After a failure the files already
    // uploaded survive only as names in the text, which is why tekstEdytora is put back below.
    WyczyscZalaczniki();
    if (w.status == KomRQ::kStatusOK) {
        Dane->Odliczanie = 5;
        mTresc->clear();
    } else if (w.tekstEdytora != tekst) {
        // the uploaded files are named in the text: a second try sends them without uploading
        mTresc->setPlainText(w.tekstEdytora);
    }
}

void TOKomRQ2_Panel::WyslijEnterem()
{
    // a refused message keeps its text, so that nothing typed is lost (the other keys' paths
    // clear the editor only on success too)
    bWyslijClick();
    // Set after the send, so it replaces the 5 that a successful bWyslijClick stores, and it is
    // set after a refusal too.
    Dane->Odliczanie = 2;
}

bool TOKomRQ2_Panel::eventFilter(QObject *o, QEvent *e)
{
    if (o == mTresc && e->type() == QEvent::KeyPress) {
        const auto *k = static_cast<QKeyEvent *>(e);
        // Key_Return is the main key and Key_Enter the one on the keypad. The option is read at
        // each press, so a change in the options applies at once. With the option off the event
        // goes on and the editor inserts its line break.
        if ((k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter)
            && Opcje->Opcje().EnterWysyla) {
            WyslijEnterem();
            return true; // the key is taken
        }
    }
    return QWidget::eventFilter(o, e);
}

// Sends one text to several picked vehicles, independent of the selected tab. The attachments are
// not passed on, and the editor keeps its text even after success.
void TOKomRQ2_Panel::bWyslijGrupowoClick()
{
    const QString tekst = mTresc->toPlainText();
    if (tekst.isEmpty() || !WybierzPojazdyGrupy)
        return;
    const std::vector<std::int32_t> sn = WybierzPojazdyGrupy();
    if (sn.empty())
        return;
    // Disabled so that a second click cannot start the same group send again; processEvents lets
    // the greyed button be painted before the sending starts.
    bWyslijGrupowo->setEnabled(false);
    QCoreApplication::processEvents();
    if (KomRQ::WyslijGrupowo(UslugiWysylania, sn, eTytul->currentText(), cbOper->currentText(),
                             tekst)
        == KomRQ::kStatusOK)
        Dane->Odliczanie = 5;
    bWyslijGrupowo->setEnabled(true);
}

std::vector<std::int32_t> TOKomRQ2_Panel::WybierzSNPojazdow()
{
    std::vector<std::int32_t> sn;
    if (!OWyborPojazdow2 || !OWyborPojazdow2->WybierzWiele())
        return sn;
    const velmo::VehiclePicker &d = OWyborPojazdow2->Dane;
    // The list that keeps the order of picking is preferred; the plain selection is used only when
    // that one is empty.
    const std::vector<velmo::TRekWybranyPojazd> &wybrane
            = d.WybraneKolejno.empty() ? d.Wybrane : d.WybraneKolejno;
    for (const velmo::TRekWybranyPojazd &p : wybrane) {
        // The picker gives vehicle ids, while sending needs serial numbers. Ids without a positive
        // number are dropped: ids 4 and 9 with serial numbers 120 and 0 give just {120}. Without
        // the cache the result is empty, which callers treat like a cancel.
        const std::int32_t s = OCacheDanychB ? OCacheDanychB->SNPojazdu(p.IdPojazdu) : 0;
        if (s > 0)
            sn.push_back(s);
    }
    return sn;
}

// --- templates
// ------------------------------------------------------------------------------------

void TOKomRQ2_Panel::bSzablonCzytajClick()
{
    // A vehicle is needed even though nothing is sent here, because its terminal type decides how
    // the template's bars are treated below.
    if (!Dane->Wybrana || Dane->Wybrana->SN <= 0)
        return;
    TOBXML_SzabSMS szablony;
    szablony.Wczytaj();
    QStringList nazwy;
    for (const auto &s : szablony.Rekordy)
        nazwy << s->NZ;
    // Without a picker the row is -1, the same as a cancel. The range check also keeps a bad row
    // from indexing nazwy.
    const int wiersz = WybierzZListy ? WybierzZListy(QStringLiteral("Wybierz"), nazwy) : -1;
    if (wiersz < 0 || wiersz >= nazwy.size())
        return;
    const int i = szablony.ZnajdzSzablon(nazwy[wiersz]);
    if (i < 0)
        return;
    QString t = szablony.Rekord(i)->TR;
    // For a formatted terminal "Adres|Kod" becomes two lines; for the others the bars stay in the
    // text as stored.
    if (Dane->Formatowany(Dane->Wybrana->SN))
        t.replace(QLatin1Char('|'), QLatin1Char('\n'));
    mTresc->setPlainText(t);
}

// Stores the editor's text as a new template. The table is loaded afresh after the name is given,
// so the name is compared with the templates stored at that time, and an existing one is never
// overwritten here.
void TOKomRQ2_Panel::bSzablonZapiszClick()
{
    const QString tekst = mTresc->toPlainText();
    if (tekst.isEmpty() || !PodajNazweSzablonu)
        return;
    // No value means the prompt was cancelled, which differs from a value holding an empty name.
    const std::optional<QString> nazwa = PodajNazweSzablonu();
    if (!nazwa)
        return;
    TOBXML_SzabSMS szablony;
    szablony.Wczytaj();
    if (szablony.ZnajdzSzablon(*nazwa) >= 0) {
        velmo::ui().showMessage(QStringLiteral("Szablon o takiej nazwie już istnieje"),
                                QStringLiteral("Uwaga"));
        return;
    }
    auto r = std::make_unique<TRekBXML_SzabSMS>();
    // The defaults are filled in before the name and the text, which would otherwise be at risk of
    // being overwritten. After Dodaj the table owns the record and r is empty.
    szablony.InicjujRekord(*r);
    r->NZ = nazwa->left(TOBXML_SzabSMS::kNazwa);
    r->TR = tekst;
    szablony.Dodaj(std::move(r));
    szablony.Zapisz();
}

// --- the other buttons
// ----------------------------------------------------------------------------

void TOKomRQ2_Panel::bGPSClick()
{
    if (!oglowny)
        return;
    // The text is built from the coordinates held in the main object's clipboard fields; an empty
    // result leaves the editor alone.
    const QString gps = KomSMS::TekstGPS(oglowny->SchowekSzerokosc, oglowny->SchowekDlugosc);
    if (gps.isEmpty())
        return;
    mTresc->setPlainText(mTresc->toPlainText() + gps);
    // setPlainText puts the cursor at the start, so it is moved to the end for typing to continue
    // after the position.
    mTresc->moveCursor(QTextCursor::End);
}

// Works in two stages: the chosen corridor's route goes into the message, then automatic control
// of the corridor can be added. Cancelling the second stage keeps the route in the editor. Nothing
// is sent here; that takes a separate click.
void TOKomRQ2_Panel::bKorytarzClick()
{
    if (!Dane->Wybrana || Dane->Wybrana->SN <= 0)
        return;
    // Copied before the dialogs open, so the control is added for the vehicle that was selected at
    // the click.
    const std::int32_t sn = Dane->Wybrana->SN;
    TOBXML_Korytarze korytarze;
    TRekBXML_Korytarz *k = KomRQ::WybierzKorytarz(korytarze);
    if (!k)
        return;
    // One snapshot serves both the route type and the point limit, so the two come from the same
    // state of the options.
    const TKomSMSPanelOpcje opcje = Opcje->Opcje();
    const KomRQ::TWynikKorytarza w = KomRQ::TrasaKorytarza(
            edytor(mTresc, eTytul), korytarze, *k, KomRQ::RodzajTrasyKorytarza(opcje),
            opcje.MaxPktKorytarz, Dane->Teraz(), UslugiKorytarza);
    // The texts and attachments are taken over before the error is looked at, so whatever was
    // produced up to a failure is still shown. An error then ends the handler before the control
    // stage.
    mTresc->setPlainText(w.edytor.tekst);
    eTytul->setEditText(w.edytor.tytul);
    for (const QString &z : w.zalaczniki)
        DodajZalacznik(z);
    if (!w.blad.isEmpty()) {
        velmo::ui().showMessage(w.blad, QStringLiteral("Uwaga"));
        return;
    }

    KomRQ::TDaneKontroli dane;
    if (!PokazKontroleKorytarza || !PokazKontroleKorytarza(dane))
        return;
    TOBXML_StrefyPobytu strefy;
    const KomRQ::TWynikKontroli wk = KomRQ::DodajKontroleKorytarza(korytarze, *k, strefy, sn, dane,
                                                                   Dane->Teraz(), UslugiKorytarza);
    // A corridor editor window that is open gets closed only when the corridor was exported during
    // this step.
    if (wk.korytarzWyeksportowany && OOGlowneVL)
        if (QWidget *edytorKorytarzy = OOGlowneVL->OknoStale(QStringLiteral("TOKorytarzeED")))
            edytorKorytarzy->close();
    if (!wk.tekst.isEmpty())
        velmo::ui().showMessage(wk.tekst, wk.tytul);
}

void TOKomRQ2_Panel::bZalClick()
{
    if (PokazZalaczniki)
        PokazZalaczniki(Dane->Zalaczniki);
    // The dialog edits the panel's list directly, so the count is written again however the dialog
    // was closed.
    bZal->setText(QStringLiteral("Zal:") + QString::number(Dane->Zalaczniki.size()));
}

// After confirmation, empties the message table and saves it empty, then moves both stamps back by
// kDniWstecz so that messages from that time on count as not yet fetched. The open tabs stay.
void TOKomRQ2_Panel::bOdswiezWszystkoClick()
{
    if (!Robocze::Potwierdz())
        return;
    // the tabs' shown messages and the laid-out lines point into the table: they go first
    for (const auto &z : Dane->Zakladki) {
        z->Pokazane.clear();
        z->PokazaneZbior.clear();
    }
    Dane->Uklad.Wyczysc();
    Dane->Tabela.UsunWszystkie();
    Dane->Tabela.Zapisz();
    const TDateTime od = Dane->Teraz() - TKomRQ2_PanelDane::kDniWstecz;
    Dane->StempelCW = od;
    Dane->StempelCO = od;
    Dane->Odliczanie = 5;
    // Shows the emptied conversation straight away instead of leaving the grid on rows that no
    // longer exist.
    OdswiezRozmowe();
}

void TOKomRQ2_Panel::bDokumentyClick()
{
    if (Dane->Wybrana && Dane->Wybrana->SN > 0 && PokazDokumenty)
        PokazDokumenty(Dane->Wybrana->SN);
}

// The report opens only with a vehicle selected, although PokazRaport is not told which one.
void TOKomRQ2_Panel::bRaportClick()
{
    if (Dane->Wybrana && Dane->Wybrana->SN > 0 && PokazRaport)
        PokazRaport();
}

// Opens a map on first use and reuses it while it exists; each click points it at the selected
// vehicle. Later tab changes reach the same map through Dane->PokazNaMapie.
void TOKomRQ2_Panel::bNaMapeClick()
{
    if (!Dane->Wybrana || Dane->Wybrana->SN <= 0)
        return;
    if (!Mapa) {
        if (!OZarzadzanieSledzeniem)
            return;
        auto *m = dynamic_cast<velmo::sledzenie::TOSledzenieMapaWew *>(
                OZarzadzanieSledzeniem->NowyPodgladPozycji());
        if (!m)
            return;
        Mapa = m;
        // The QPointer becomes null only when the window is destroyed. Clearing it on this signal
        // makes the next click open a new map even if the closed one has not been deleted yet.
        connect(m, &velmo::sledzenie::TOSledzenieMapaWew::OknoZamkniete, this,
                [this] { Mapa = nullptr; });
        // side by side on a wide screen: the panel on the left, the map taking the rest
        if (QScreen *ekran = screen()) {
            const QRect obszar = ekran->availableGeometry();
            if (obszar.width() > 1100) {
                // resize() sets the width without the window frame, so the frame's width is added
                // separately when the map's left edge is worked out.
                const int ramka = frameGeometry().width() - width();
                move(obszar.left(), y());
                resize(870, height());
                // With a screen area from 0 to 1919 and a frame of 2, the map starts at 872 and is
                // 1919 - 872 + 1 = 1048 wide, ending exactly at the edge. The +1 is needed because
                // QRect::right() is the last pixel inside the area.
                const int lewa = obszar.left() + 870 + ramka;
                m->setGeometry(lewa, m->y(), obszar.right() - lewa + 1, m->height());
                m->ZwinPanelBoczny(false);
            }
        }
    }
    const std::int32_t id = OCacheDanychB ? OCacheDanychB->IdPojazduZSN(Dane->Wybrana->SN) : 0;
    Mapa->WybierzPojazd(id);
    Mapa->UstawSledzonyPojazd(id);
}
