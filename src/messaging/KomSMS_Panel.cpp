/*
 * Keeps the SMS history and the two ways it grows: messages sent from here and messages fetched
 * from the server. A send goes from Wyslij to the thread's queue and comes back through
 * ZapiszWyslany once it is to be recorded. The poll is driven by KrokOdpytania, which counts ticks
 * and calls PobierzNoweSMS; that asks for what is newer than two cursors and passes the answers
 * through CzytajBloki. Sent messages can arrive by both ways, so the poll checks them against the
 * sent table before storing them.
 */
#include "messaging/KomSMS_Panel.h"

#include "core/Cp1250.h"
#include "core/ObslXML.h"
#include "core/Oglowny.h"
#include "core/RoboczeDaty.h"
#include "core/RoboczeTeksty.h"
#include "core/TextLines.h"
#include "server/DostepXML.h"

#include <cmath>

namespace {

QString bezPolskichLiter(const QString &tekst)
{
    return velmo::fromCp1250(Robocze::BezPolskichLiter(velmo::toCp1250(tekst)));
}

} // namespace

// Both tables read uslugi.folder before m_uslugi moves from uslugi. This rests on m_uslugi being
// declared after them in the class, as members are initialised in declaration order.
TKomSMS_PanelDane::TKomSMS_PanelDane(int miesiace, TUslugi uslugi, QObject *parent)
    : QObject(parent)
    , TabelaWyslanych(nullptr, uslugi.folder)
    , TabelaOdebranych(nullptr, uslugi.folder)
    , m_uslugi(std::move(uslugi))
{
    // ODostepXML is looked up at each call, not here, so the panel can be created before the
    // server access exists. Until then the request counts as not sent and the poll brings nothing.
    if (!m_uslugi.odbierzSMS)
        m_uslugi.odbierzSMS = [](TDateTime cz, QByteArray &text) {
            return ODostepXML ? ODostepXML->OdbierzSMS(cz, text) : StatusXML::NieWyslane;
        };
    if (!m_uslugi.pobierzZleceniaSMS)
        m_uslugi.pobierzZleceniaSMS = [](TDateTime cz, QByteArray &text) {
            return ODostepXML ? ODostepXML->PobierzZleceniaSMS(cz, text) : StatusXML::NieWyslane;
        };
    if (!m_uslugi.teraz)
        m_uslugi.teraz = [] {
            return velmo::now();
        };

    TabelaWyslanych.UstawPlik(QStringLiteral("SMSWys.xml"));
    TabelaOdebranych.UstawPlik(QStringLiteral("SMSOdb.xml"));
    TabelaWyslanych.Wczytaj();
    TabelaOdebranych.Wczytaj();
    // The cursors come from the loaded records, so the tables must be read first, and Teraz needs
    // the default clock set above. One time serves both tables.
    const TDateTime teraz = Teraz();
    KursorOdebranych = PoczatekKursora(TabelaOdebranych, miesiace, teraz);
    KursorWyslanych = PoczatekKursora(TabelaWyslanych, miesiace, teraz);

    TWatekWysSMS::TUslugi u = m_uslugi.watek;
    // Replaces whatever recording call the given services held, so that the thread's records end
    // in this object's table.
    u.zapiszWyslany = [this](const QString &numer, const QString &tekst) {
        ZapiszWyslany(numer, tekst);
    };
    // Created even when it is not started, because DodajDoKolejki uses Watek without a check. The
    // start comes last, when the tables and cursors are ready.
    Watek = std::make_unique<TWatekWysSMS>(this, std::move(u));
    if (m_uslugi.uruchomWatek)
        Watek->start();
}

TKomSMS_PanelDane::~TKomSMS_PanelDane()
{
    // the thread's last calls still reach the tables, so it goes first
    Watek.reset();
}

// With 3 months the limit is 93 days back: records 100 and 20 days old give the one 20 days old.
// If only the older one exists, the result is 2000-01-01, which the poll then raises to its own
// limit of 30 days.
TDateTime TKomSMS_PanelDane::PoczatekKursora(const TOBXML_SMS &tabela, int miesiace,
                                             TDateTime teraz)
{
    const TDateTime od = teraz - double(miesiace) * kDniMiesiaca;
    TDateTime kursor = kPoczatekHistorii;
    for (const auto &r : tabela.Rekordy)
        if (r->DT >= od && r->DT > kursor)
            kursor = r->DT;
    return kursor;
}

QString TKomSMS_PanelDane::ZamienNawiasy(QString tekst)
{
    tekst.replace(QLatin1Char('['), QLatin1Char('(')).replace(QLatin1Char(']'), QLatin1Char(')'));
    return tekst;
}

bool TKomSMS_PanelDane::Wyslij(QString &numer, const QString &tekst)
{
    // Written back before the check, so the caller's number is normalised even when false is
    // returned.
    numer = velmo::fromCp1250(Robocze::NumerTelefonu(velmo::toCp1250(numer)));
    if (numer.isEmpty() || tekst.isEmpty())
        return false;
    DodajDoKolejki(numer, bezPolskichLiter(ZamienNawiasy(tekst)));
    return true;
}

void TKomSMS_PanelDane::DodajDoKolejki(const QString &numer, const QString &tekst)
{
    Watek->Dodaj(numer, tekst);
}

void TKomSMS_PanelDane::ZapiszWyslany(const QString &numer, const QString &tekst)
{
    auto r = std::make_unique<TRekBXML_SMS>();
    r->DT = Teraz();
    r->NR = numer.left(TOBXML_SMS::kNumer);
    r->TR = bezPolskichLiter(tekst);
    // The file line is written first, because the next call gives the record away and r is empty
    // after it.
    TabelaWyslanych.DopiszRekord(*r);
    TabelaWyslanych.Dodaj(std::move(r));
    if (OdswiezRozmowe)
        OdswiezRozmowe();
}

std::vector<TRekBXML_SMS> TKomSMS_PanelDane::CzytajBloki(const QByteArray &odpowiedz)
{
    std::vector<TRekBXML_SMS> out;
    const QList<QByteArray> lines = velmo::splitLines(odpowiedz);
    QList<QByteArray> block;
    int closing = -1;
    // Each search starts just after the closing line of the previous block, so no block is read
    // twice.
    for (int start = 0; ObslXML::NastepnyBlok(lines, "ODP", block, start, closing);
         start = closing + 1) {
        TRekBXML_SMS r;
        for (const QByteArray &line : block) {
            QByteArray tag, value;
            if (!ObslXML::RozbierzLinie(line, tag, value))
                continue;
            // Cut to the same length as in ZapiszWyslany; otherwise a long number would never
            // match its local record in CzyNowyWyslany.
            if (tag == "NR")
                r.NR = velmo::fromCp1250(value).left(TOBXML_SMS::kNumer);
            else if (tag == "TR")
                r.TR = velmo::fromCp1250(ObslXML::DekodujKonceLinii(value));
            else if (tag == "CZ")
                r.DT = Robocze::TekstXMLNaDataCzas(value);
        }
        // an empty CZ reads as -1 and an impossible one as 0: neither is a time
        if (!r.NR.isEmpty() && !r.TR.isEmpty() && r.DT > 0)
            out.push_back(std::move(r));
    }
    return out;
}

bool TKomSMS_PanelDane::CzyNowyWyslany(const TRekBXML_SMS &r) const
{
    for (const auto &w : TabelaWyslanych.Rekordy) {
        // The times need not be equal: the local record carries the time of ZapiszWyslany, the
        // polled one the time in the server's answer.
        if (w->NR == r.NR && w->TR == r.TR && Robocze::RoznicaMinut(std::fabs(w->DT - r.DT)) <= 1)
            return false;
    }
    return true;
}

TKomSMS_PanelDane::TWynikOdpytania TKomSMS_PanelDane::KrokOdpytania(bool powiadamiaj)
{
    ++LicznikOdpytania;
    // The count goes on rising while a send or another poll blocks this one, so the poll runs at
    // the first free tick and does not wait another round. Unblocked, it runs at the 61st tick.
    if (LicznikOdpytania <= kOkresOdpytania || Wysylanie || m_odpytywanie)
        return {};
    LicznikOdpytania = 0;
    return PobierzNoweSMS(powiadamiaj);
}

TKomSMS_PanelDane::TWynikOdpytania TKomSMS_PanelDane::PobierzNoweSMS(bool powiadamiaj)
{
    TWynikOdpytania wynik;
    if (m_odpytywanie)
        return wynik;
    m_odpytywanie = true;
    // After a long break the cursor may be months old; raising it bounds the size of the request.
    const TDateTime granica = Teraz() - kDniWstecz;
    KursorOdebranych = std::max(KursorOdebranych, granica);
    KursorWyslanych = std::max(KursorWyslanych, granica);
    constexpr TDateTime kSekunda = 1.0 / 86400;

    QByteArray text;
    // One second past the newest known message, so that this message is not asked for again. When
    // the request fails the cursor stays, and the next poll covers the same time; the second
    // request is made either way.
    if (m_uslugi.odbierzSMS(KursorOdebranych + kSekunda, text) == StatusXML::OK) {
        for (TRekBXML_SMS &b : CzytajBloki(text)) {
            KursorOdebranych = std::max(KursorOdebranych, b.DT);
            // Filled before b is moved into the table record below, which would leave its texts
            // unusable.
            KomSMS::TRekEkran linia;
            linia.Rodzaj = 2;
            linia.Czas = b.DT;
            linia.Tresc = b.TR;
            linia.Numer = b.NR;
            linia.Nazwa = (NazwaDlaNumeru ? NazwaDlaNumeru(b.NR) : b.NR)
                                  .left(KomSMS::TRekEkran::kNazwa);
            auto r = std::make_unique<TRekBXML_SMS>(std::move(b));
            TabelaOdebranych.DopiszRekord(*r);
            TabelaOdebranych.Dodaj(std::move(r));
            ListaOdebranych.push_back(std::move(linia));
            if (PoOdebraniu)
                PoOdebraniu();
            wynik.odebrane = true;
        }
    }
    text.clear();
    if (m_uslugi.pobierzZleceniaSMS(KursorWyslanych + kSekunda, text) == StatusXML::OK) {
        for (TRekBXML_SMS &b : CzytajBloki(text)) {
            // Moved for messages that are already in the table too, or they would be fetched again
            // at each poll.
            KursorWyslanych = std::max(KursorWyslanych, b.DT);
            if (!CzyNowyWyslany(b))
                continue;
            auto r = std::make_unique<TRekBXML_SMS>(std::move(b));
            TabelaWyslanych.DopiszRekord(*r);
            TabelaWyslanych.Dodaj(std::move(r));
            wynik.wyslane = true;
        }
    }
    // Cleared before the conversation is rebuilt, so a poll started from that callback is not
    // refused.
    m_odpytywanie = false;
    if ((wynik.odebrane || wynik.wyslane) && OdswiezRozmowe)
        OdswiezRozmowe();
    if (wynik.odebrane && powiadamiaj) {
        Alarm = true;
        if (oglowny)
            oglowny->LicznikMigania = 2;
    }
    return wynik;
}
