// The record and text commands of TOXMLDataBin and the server's recalculation jobs.
#include "server/XMLDataBin.h"

#include "core/Cp1250.h"
#include "core/ObslMultiBase.h"
#include "core/ObslXML.h"
#include "core/RoboczeKompresja.h"
#include "core/TextLines.h"
#include "platform/Tick.h"
#include "platform/WaitLock.h"
#include "server/DostepXML.h"
#include "server/RozkazXML.h"

#include <QCoreApplication>
#include <QThread>

#include <algorithm>
#include <cstring>

namespace {

// Commands here start with the session id alone, which is empty when there is no ODostepXML
// object.
TRozkazXML rozkaz(QByteArrayView polecenie)
{
    return TRozkazXML(polecenie, ODostepXML ? ODostepXML->IdSesji() : QByteArray());
}

// Joins the numbers with commas and no spaces: 12, 7 and 305 give "12,7,305". An empty list gives
// an empty text.
QByteArray listaSN(const QList<std::int32_t> &pojazdy)
{
    QByteArray t;
    for (std::int32_t sn : pojazdy) {
        if (!t.isEmpty())
            t.append(',');
        t.append(QByteArray::number(sn));
    }
    return t;
}

// Fixed-size records of an inflated answer; a trailing part shorter than a record is ignored.
template<std::size_t N>
void pokroj(const QByteArray &dane, std::vector<TBlokRAW<N>> &lista)
{
    const auto *p = reinterpret_cast<const std::uint8_t *>(dane.constData());
    // The condition asks for a whole record before reading it. For N = 304 and 700 bytes, records
    // are taken at 0 and 304; at 608 the end would be 912, so the loop stops and 92 bytes are left
    // over.
    for (qsizetype at = 0; at + qsizetype(N) <= dane.size(); at += qsizetype(N)) {
        TBlokRAW<N> r;
        // Copied with memcpy because a record may start at any offset, with no alignment to rely
        // on.
        std::memcpy(r.bajty.data(), p + at, N);
        lista.push_back(r);
    }
}

} // namespace

// Shared by both record commands, which differ only in N. An exchange that failed gets its code
// from wynikPlikuBin; a good one is inflated, cut by pokroj and appended. Emptying the list first
// is up to the caller.
template<std::size_t N>
int TOXMLDataBin::rekordyZOdpowiedzi(const Wymiana &w, std::vector<TBlokRAW<N>> &lista) const
{
    if (w.przebieg != Przebieg::OK)
        return wynikPlikuBin(w);
    try {
        QByteArray dane;
        if (!Robocze::DekompresujStrumien(w.odpowiedz, dane, qsizetype(256) << 20))
            return WynikBin::BladZlib;
        // Records are built in a separate list, so a failure while cutting the answer leaves the
        // caller's records untouched.
        std::vector<TBlokRAW<N>> nowe;
        pokroj(dane, nowe);
        lista.insert(lista.end(), nowe.begin(), nowe.end());
        return WynikBin::OK;
    } catch (...) {
        // An exception from inflating or from running out of memory becomes code 253 and does not
        // reach the caller.
        return WynikBin::BladZapisu;
    }
}

// --- records and text answers ---------------------------------------------------------------

int TOXMLDataBin::PobierzArchiwumZdarzenBin(std::int32_t sn, bool interpretacjaDanych,
                                            bool interpretacjaStanow, bool pominBledne,
                                            TDateTime od, TDateTime do_,
                                            std::vector<TRekZdarzenieArch> &lista)
{
    // Emptied before the request, so after any failure the list is empty and cannot show an
    // earlier period's events.
    lista.clear();
    TRozkazXML r = rozkaz("PrzeslijArchBinZdarz");
    r.dodaj("SNPOJAZD", sn).dodajDate("OKRESOD", od).dodajDate("OKRESDO", do_);
    // These options are switched on by the mere presence of an empty tag pair; for false no tag is
    // sent at all.
    if (interpretacjaDanych)
        r.dodajLinie("<INTERPRETACJA_DANYCH></INTERPRETACJA_DANYCH>");
    if (interpretacjaStanow)
        r.dodajLinie("<INTERPRETACJA_STANOW></INTERPRETACJA_STANOW>");
    if (pominBledne)
        r.dodajLinie("<POMINBLEDNEPOZ></POMINBLEDNEPOZ>");
    return rekordyZOdpowiedzi(wymien(r, true), lista);
}

int TOXMLDataBin::PobierzOstatniePomiaryLogKier(std::vector<TRekPomiarLogKier> &lista)
{
    // The list is not cleared, so repeated calls accumulate records. A caller that wants only the
    // latest readings empties it first.
    return rekordyZOdpowiedzi(wymien(rozkaz("PrzeslijOstatniePomiaryLogKier"), true), lista);
}

int TOXMLDataBin::PobierzAktywnoscKierowcow(const QByteArray &idKierowcy, TDateTime od,
                                            TDateTime do_, QList<QByteArray> &linie)
{
    TRozkazXML r = rozkaz("GetAktywnoscKierowcow");
    r.dodajJesli("XID", QByteArrayView(idKierowcy))
            .dodajDate("OKRESOD", od)
            .dodajDate("OKRESDO", do_);
    const Wymiana w = wymien(r, true);
    // Only a good answer replaces the lines; otherwise the caller's old ones remain and the
    // returned code tells the difference.
    if (w.przebieg == Przebieg::OK)
        linie = velmo::splitLines(w.odpowiedz);
    return wynikPlikuBin(w);
}

int TOXMLDataBin::PobierzTermometry(std::int32_t sn, QList<QByteArray> &linie)
{
    TRozkazXML r = rozkaz("TermometryPojazdy");
    r.dodaj("SN", sn);
    const Wymiana w = wymien(r, true);
    if (w.przebieg == Przebieg::OK)
        linie = velmo::splitLines(w.odpowiedz);
    return wynikPlikuBin(w);
}

int TOXMLDataBin::PobierzTermometryPojazdow(QList<QByteArray> &linie)
{
    // The same command as in PobierzTermometry; leaving out the SN tag is what widens it to the
    // login's vehicles.
    const Wymiana w = wymien(rozkaz("TermometryPojazdy"), true);
    if (w.przebieg == Przebieg::OK)
        linie = velmo::splitLines(w.odpowiedz);
    return wynikPlikuBin(w);
}

int TOXMLDataBin::ZapytanieSQMultiBase(const QList<QByteArray> &zapytania,
                                       QList<QByteArray> &odpowiedz)
{
    TRozkazXML r = rozkaz("SQMultiBase");
    // One SQL tag per query, in list order. Quoting is not done here: values typed by a user have
    // to pass through LiteralSQL or LiczbaSQL while the query is being built.
    for (const QByteArray &z : zapytania)
        r.dodaj("SQL", QByteArrayView(z));
    const Wymiana w = wymien(r, true);
    if (w.przebieg == Przebieg::OK)
        odpowiedz = velmo::splitLines(w.odpowiedz);
    return wynikPlikuBin(w);
}

void TOXMLDataBin::UstawWysylaczMultiBase()
{
    TOObslMultiBase::UstawWysylacz([](const QList<QByteArray> &zapytanie) {
        // A fresh object for each query lives in the thread that asks, which keeps the rule that
        // an instance is not shared between threads. A failed command returns an empty list, so
        // the receiver cannot tell it from an empty answer.
        TOXMLDataBin bin;
        QList<QByteArray> odpowiedz;
        if (bin.ZapytanieSQMultiBase(zapytanie, odpowiedz) != 0)
            return QList<QByteArray>();
        return odpowiedz;
    });
}

QByteArray TOXMLDataBin::LiteralSQL(const QString &tekst)
{
    QByteArray t = velmo::toCp1250(tekst);
    // Quotes are doubled after the conversion to cp1250, on the very bytes that are sent, so a
    // quote produced by the conversion is covered too. The text d'Arc becomes 'd''Arc'.
    t.replace('\'', "''");
    return '\'' + t + '\'';
}

std::optional<QByteArray> TOXMLDataBin::LiczbaSQL(const QString &tekst)
{
    bool ok = false;
    const qlonglong n = tekst.trimmed().toLongLong(&ok);
    if (!ok)
        return std::nullopt;
    // The literal is printed anew from the parsed number, so none of the typed text reaches the
    // query: " 007 " gives 7. Empty text, "1.5", "12 OR 1" and values beyond 64 bits give nullopt.
    return QByteArray::number(n);
}

// --- recalculation on the server ------------------------------------------------------------

QByteArray TOXMLDataBin::zlecZadanie(const TRozkazXML &r, bool watchdog)
{
    const Wymiana w = wymien(r, watchdog);
    QByteArray id;
    // A failed exchange and an answer without SUNIK both end as an empty id, so callers need to
    // test only for emptiness before following the job.
    if (w.przebieg != Przebieg::OK || !ObslXML::WartoscZnacznika(w.odpowiedz, "SUNIK", id))
        return {};
    return id;
}

QByteArray TOXMLDataBin::ZlecWyznaczenieEventow(const QList<std::int32_t> &pojazdy, bool ibz,
                                                bool tryb5, bool blok, TDateTime od, TDateTime do_,
                                                TDateTime trga, TDateTime trgb)
{
    TRozkazXML r = rozkaz("WyznaczEventyDlaWieluPojazdow");
    r.dodaj("SN", QByteArrayView(listaSN(pojazdy)))
            .dodajDate("OKRESOD", od)
            .dodajDate("OKRESDO", do_)
            .dodajDate("TRGA", trga)
            .dodajDate("TRGB", trgb);
    if (ibz)
        r.dodajLinie("<IBZ></IBZ>");
    if (tryb5)
        r.dodajLinie("<TRYB>5</TRYB>");
    if (blok)
        r.dodajLinie("<BLOK>TAK</BLOK>");
    // Sent without the watchdog, so a long silence while the server prepares its answer does not
    // count as a stalled transfer.
    return zlecZadanie(r, false);
}

int TOXMLDataBin::PostepWyznaczania(const QByteArray &idZadania)
{
    int postep = 0;
    // Folds a failed request into 0, the same value as a job that has not advanced. SledzZadanie
    // relies on this: one failed poll does not end the following.
    return PostepWyznaczania(idZadania, postep) == 0 ? postep : 0;
}

int TOXMLDataBin::PostepWyznaczania(const QByteArray &idZadania, int &postep)
{
    postep = 0;
    TRozkazXML r = rozkaz("WEDWP_Progress");
    r.dodaj("SUNIK", QByteArrayView(idZadania));
    // The shared bar is switched off for this one request and the caller's setting put back after
    // it; otherwise each poll would move the bar as if a file were being transferred.
    const bool pokaz = PokazPostep;
    PokazPostep = false;
    const Wymiana w = wymien(r, false);
    PokazPostep = pokaz;
    if (w.przebieg != Przebieg::OK)
        return wynikZadania(w);
    QByteArray v;
    if (!ObslXML::WartoscZnacznika(w.odpowiedz, "PRGS", v))
        return kPostepBezWartosci;
    bool ok = false;
    // The whole trimmed text must be a number: " 40 " gives 40, while "40%" is reported as
    // kPostepBezWartosci, with postep still 0 from the start of the method.
    const int n = v.trimmed().toInt(&ok);
    if (!ok)
        return kPostepBezWartosci;
    postep = n;
    return 0;
}

// Each round checks the cancel flag, polls once, reports the value and then pauses. A cancel set
// during a request is noticed only after the request returns. Both arguments are held by reference
// for the whole run, also while GUI events are handled, so the caller must keep them alive.
TKoniecZadania TOXMLDataBin::SledzZadanie(const QByteArray &idZadania, const TSledzenieZadania &jak)
{
    const std::uint32_t start = velmo::tickMs();
    auto anulowane = [&] {
        return jak.anuluj && jak.anuluj->load();
    };
    auto poLimicie = [&] {
        // The limit counts from the start of the following, requests included. With okresMs 5000,
        // limitMs 12000 and quick answers, polls fall at about 0, 5 and 10 seconds, and the pause
        // after the third ends with PrzekroczonyCzas.
        return jak.limitMs > 0 && velmo::ticksSince(start) >= std::uint32_t(jak.limitMs);
    };
    for (;;) {
        if (anulowane())
            return TKoniecZadania::Anulowane;
        const int p = PostepWyznaczania(idZadania);
        // Called before the test for the end, so the caller also receives the final 9999; a failed
        // poll arrives here as 0.
        if (jak.postep)
            jak.postep(p);
        if (p == kZakonczone)
            return TKoniecZadania::Zakonczone;
        // the pause in short slices, so that a cancel is seen at once and windows stay alive
        const std::uint32_t pauza = velmo::tickMs();
        // A negative period is raised to 0 before the cast, which would otherwise turn it into a
        // huge unsigned pause. With 0 the loop body is skipped and polls follow one another
        // directly.
        while (velmo::ticksSince(pauza) < std::uint32_t(std::max(jak.okresMs, 0))) {
            if (anulowane())
                return TKoniecZadania::Anulowane;
            if (poLimicie())
                return TKoniecZadania::PrzekroczonyCzas;
            // Only the GUI thread has windows to serve; a worker thread just sleeps through its
            // slices.
            if (velmo::onGuiThread())
                QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
            QThread::msleep(10);
        }
        // Needed besides the check inside the pause: with a period of 0 that one never runs, and
        // the limit would not be applied.
        if (poLimicie())
            return TKoniecZadania::PrzekroczonyCzas;
    }
}

QByteArray TOXMLDataBin::ZlecTrustedRaw(const QList<std::int32_t> &pojazdy, int tryb, TDateTime od,
                                        TDateTime do_)
{
    TRozkazXML r = rozkaz("TRUSTEDRAW");
    // The vehicle list travels in the ID tag here, not in SN as in ZlecWyznaczenieEventow, and
    // this command runs under the watchdog.
    r.dodaj("ID", QByteArrayView(listaSN(pojazdy)))
            .dodajDate("OKRESOD", od)
            .dodajDate("OKRESDO", do_)
            .dodaj("TRYB", tryb);
    return zlecZadanie(r, true);
}

QByteArray TOXMLDataBin::SkanujTrustedRaw(TDateTime od, TDateTime do_)
{
    TRozkazXML r = rozkaz("SCANTRUSTEDRAW");
    r.dodajDate("OKRESOD", od).dodajDate("OKRESDO", do_);
    Wymiana w = wymien(r, true);
    // An empty result can mean a failure or an empty answer; this method gives the caller no way
    // to tell them apart.
    return w.przebieg == Przebieg::OK ? std::move(w.odpowiedz) : QByteArray();
}

int TOXMLDataBin::ZapiszTrustedEvents(const QByteArray &sn, TDateTime od, TDateTime do_, int tryb)
{
    TRozkazXML r = rozkaz("ZapiszTrustedEvents");
    r.dodaj("SN", QByteArrayView(sn))
            .dodajDate("OKRESOD", od)
            .dodajDate("OKRESDO", do_)
            .dodaj("TRYB", tryb);
    return wynikZadania(wymien(r, true));
}

int TOXMLDataBin::PobierzZaufaneZdarzenia(TDateTime od, TDateTime do_, QByteArray &odpowiedz)
{
    TRozkazXML r = rozkaz("PobierzTrustedEvents");
    r.dodajDate("OKRESOD", od).dodajDate("OKRESDO", do_);
    Wymiana w = wymien(r, true);
    // The answer is moved out only on success, so after a failure odpowiedz still holds what the
    // caller had in it.
    if (w.przebieg == Przebieg::OK)
        odpowiedz = std::move(w.odpowiedz);
    return wynikZadania(w);
}

int TOXMLDataBin::SprawdzSumyDzienne(const QByteArray &sn, bool brak, TDateTime od, TDateTime do_,
                                     QByteArray &odpowiedz)
{
    TRozkazXML r = rozkaz("ObecnoscSumDziennych");
    r.dodajDate("OKRESOD", od).dodajDate("OKRESDO", do_).dodaj("SN", QByteArrayView(sn));
    // As with the options of the event archive, the empty BRAK pair is a switch: present for true,
    // absent for false.
    if (brak)
        r.dodajLinie("<BRAK></BRAK>");
    Wymiana w = wymien(r, true);
    if (w.przebieg == Przebieg::OK)
        odpowiedz = std::move(w.odpowiedz);
    return wynikZadania(w);
}

int TOXMLDataBin::ZlecRaportStyliJazdy(const QByteArray &sn, TDateTime od, TDateTime do_)
{
    TRozkazXML r = rozkaz("RaportStyliJazdy");
    r.dodaj("SN", QByteArrayView(sn))
            .dodajDate("OKRESOD", od)
            .dodajDate("OKRESDO", do_)
            .dodajLinie("<MINTJ>5</MINTJ>")
            .dodajLinie("<MIND>5</MIND>")
            .dodajLinie("<TYLKOSUMY>1</TYLKOSUMY>");
    // Only the outcome is returned; the answer's body is dropped, and no job id is read from it.
    // The request runs without the watchdog.
    return wynikZadania(wymien(r, false));
}
