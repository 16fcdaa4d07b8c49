/*
 * Builds a GPX document in memory from a list of events and writes it to disk. CzytajUstawienia
 * turns the settings text into the load and unload names. Gpx goes over the events twice, first
 * comparing each activity name with those lists for waypoints, then writing a route point for each
 * event. Coordinates pass through DopiszLiczbe and free text through Xml, so neither can break the
 * markup. Nothing is kept between calls; the order of the events matters, because the flags in Gpx
 * describe runs of consecutive events.
 */
#include "reporting/mainmap/MXGlowneMapaGPX.h"

#include "core/Cp1250.h"
#include "core/RoboczeGeometria.h"
#include "core/RoboczePliki.h"
#include "reporting/mainmap/MXGlowneMapa.h"

#include <QDateTime>
#include <QFile>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string_view>

namespace MXGlowneMapaGPX {

namespace {
// the value between the line's first two double quotes, none without them
std::optional<QByteArray> wartosc(const QByteArray &linia)
{
    // With fewer than two quotes b is -1 and there is no value, while an empty pair "" gives a
    // value that is empty. That difference lets CzytajUstawienia tell a line without a value from
    // an empty name.
    const qsizetype a = linia.indexOf('"');
    const qsizetype b = a < 0 ? -1 : linia.indexOf('"', a + 1);
    if (b < 0)
        return std::nullopt;
    return linia.mid(a + 1, b - a - 1);
}
} // namespace

TUstawienia CzytajUstawienia(const QByteArray &tekst)
{
    TUstawienia u;
    for (QByteArray linia : tekst.split('\n')) {
        if (linia.endsWith('\r'))
            linia.chop(1);
        // Keys are looked for in the lower-cased copy, but the value comes from the original line,
        // so names keep their letter case. "typeunload" does not contain "typeload", so an unload
        // line is not taken for a load line too.
        const QByteArray male = linia.toLower();
        const auto v = wartosc(linia);
        if (male.contains("tylkopierwszaaktywnosc"))
            u.TylkoPierwszaAktywnosc = v && *v == "TAK"; // the last such line decides
        if (male.contains("typeload") && v)
            u.Zaladunki << velmo::fromCp1250(*v);
        if (male.contains("typeunload") && v)
            u.Rozladunki << velmo::fromCp1250(*v);
    }
    return u;
}

TUstawienia WczytajUstawienia()
{
    QFile f(Robocze::KatalogProgramu() + QString::fromLatin1(kPlikUstawien));
    // The default settings hold no names, so Gpx then writes the route without any waypoints.
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return CzytajUstawienia(f.readAll());
}

void DopiszLiczbe(QByteArray &out, double v)
{
    // to_chars would write "inf" or "nan" here, which is not a decimal number, so 0 stands in.
    if (!std::isfinite(v)) {
        out += '0';
        return;
    }
    char buf[80];
    auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::general, 15);
    std::string_view s(buf, std::size_t(r.ptr - buf));
    if (s.find('e') == std::string_view::npos) {
        out.append(s.data(), qsizetype(s.size()));
        return;
    }
    // a small magnitude: as many decimals as the 15 significant digits need, no exponent
    const int wykladnik = int(std::floor(std::log10(std::fabs(v))));
    // For 0.00001234 the general form has an exponent; log10 floors to -5, giving 14 + 5 = 19
    // decimals, and the trimming below leaves "0.00001234". Zero never gets this far, as its
    // general form has no 'e', so log10 is not asked for 0.
    const int miejsca = std::clamp(14 - wykladnik, 0, 60);
    r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed, miejsca);
    s = std::string_view(buf, std::size_t(r.ptr - buf));
    if (s.find('.') != std::string_view::npos) {
        while (s.ends_with('0'))
            s.remove_suffix(1);
        if (s.ends_with('.'))
            s.remove_suffix(1);
    }
    // A negative value too small for 60 decimals is trimmed down to "-0".
    if (s == "-0")
        s = "0";
    out.append(s.data(), qsizetype(s.size()));
}

QByteArray Liczba(double v)
{
    QByteArray out;
    DopiszLiczbe(out, v);
    return out;
}

QByteArray CzasUTC(TDateTime lokalny)
{
    const QDateTime utc = velmo::toQDateTime(lokalny).toUTC();
    return utc.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss")).toLatin1() + 'Z';
}

QByteArray Xml(const QString &tekst)
{
    QByteArray out;
    const QByteArray u = tekst.toUtf8();
    out.reserve(u.size());
    // Going byte by byte is right for UTF-8: the bytes of a multi-byte character are all 0x80 or
    // above and so match none of the escaped characters.
    for (char c : u) {
        switch (c) {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '"':
            out += "&quot;";
            break;
        case '\'':
            out += "&apos;";
            break;
        default:
            // control characters other than tab and line ends are not allowed in XML 1.0
            if (static_cast<unsigned char>(c) < 0x20 && c != '\t' && c != '\n' && c != '\r')
                out += ' ';
            else
                out += c;
        }
    }
    return out;
}

QStringList Aktywnosci(const TRekZdarzenieStare &r)
{
    QStringList out;
    if (!r.BlokStanow)
        return out;
    const TBlokStanow &b = *r.BlokStanow;
    for (int i = 0; i < 16; ++i) {
        // Entries are 36 bytes apart: entry 2 starts at 72, with its length at 84 and its text
        // from 85. The cap of 23 keeps the text inside the entry, since 13 + 23 = 36.
        const std::size_t o = std::size_t(i) * 36;
        if (velmo::le::czytaj<std::int32_t>(b.data() + o) == 0)
            break;
        // a short string at 12: its length byte, then up to 23 characters of the entry
        const int n = std::min<int>(b[o + 12], 23);
        out << velmo::fromCp1250(QByteArray(reinterpret_cast<const char *>(b.data() + o + 13), n));
    }
    return out;
}

namespace {
constexpr char kKoniec[] = "\r\n";

// The first match wins whatever the letter case, so a name listed twice uses one flag, that of its
// first place.
int indeks(const QStringList &lista, const QString &nazwa)
{
    for (qsizetype i = 0; i < lista.size(); ++i)
        if (lista[i].compare(nazwa, Qt::CaseInsensitive) == 0)
            return int(i);
    return -1;
}

double szer(const TRekZdarzenieStare &r)
{
    return Robocze::DDMMNaStopnie(r.SzerokoscDDMM(), r.SzerokoscUlamek());
}
double dl(const TRekZdarzenieStare &r)
{
    return Robocze::DDMMNaStopnie(r.DlugoscDDMM(), r.DlugoscUlamek());
}
} // namespace

QByteArray Gpx(const std::vector<const TRekZdarzenieStare *> &zdarzenia, const TUstawienia &u,
               const TAdres &adres)
{
    QByteArray out;
    out.reserve(qsizetype(zdarzenia.size()) * 64 + 512);
    out += "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"no\"?>";
    out += kKoniec;
    out += "<gpx version=\"1.1\" creator=\"GPX Editor 1.3.83.1509\" "
           "xmlns=\"http://www.topografix.com/GPX/1/1\" "
           "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
           "xsi:schemaLocation=\"http://www.topografix.com/GPX/1/1 "
           "http://www.topografix.com/GPX/1/1/gpx.xsd\">";
    out += kKoniec;

    // 0 free, 1 carried by the event before, 11 carried by this event
    std::vector<int> flagiZ(std::size_t(u.Zaladunki.size()), 0);
    std::vector<int> flagiR(std::size_t(u.Rozladunki.size()), 0);
    const auto punkt = [&](const TRekZdarzenieStare &r, const QString &nazwa, const char *typ) {
        out += "<wpt lat=\"" + Liczba(szer(r)) + "\" lon=\"" + Liczba(dl(r)) + "\">" + kKoniec;
        out += "     <time>" + CzasUTC(r.Czas()) + "</time>" + kKoniec;
        // 20 characters, not bytes: a cut inside a UTF-8 sequence would break the file
        out += "     <name>" + Xml(nazwa.left(20)) + "</name>" + kKoniec;
        // The address is looked up only with the option on, once for each waypoint written;
        // without a lookup function the description is a single blank.
        if (u.TylkoPierwszaAktywnosc)
            out += "     <desc>" + Xml(adres ? adres(dl(r), szer(r)) : QStringLiteral(" "))
                   + "</desc>" + kKoniec;
        else
            out += QByteArray("     <desc></desc>") + kKoniec;
        out += QByteArray("     <sym>Dot</sym>") + kKoniec;
        out += "     <type>" + QByteArray(typ) + "</type>" + kKoniec;
        out += QByteArray("</wpt>") + kKoniec;
    };
    // With the option on, a waypoint marks only the start of a run. If events 1, 2 and 4 carry a
    // name and event 3 does not, event 1 writes and its flag goes 11 then 1, event 2 finds 1 and
    // stays silent, event 3 drops it to 0 and event 4 writes again. With the option off each
    // occurrence writes.
    const auto sprawdz = [&](const TRekZdarzenieStare &r, const QString &nazwa,
                             const QStringList &lista, std::vector<int> &flagi, const char *typ) {
        const int i = indeks(lista, nazwa);
        if (i < 0)
            return;
        if (!u.TylkoPierwszaAktywnosc || flagi[std::size_t(i)] == 0)
            punkt(r, nazwa, typ);
        flagi[std::size_t(i)] = 11;
    };
    if (!u.Zaladunki.isEmpty() || !u.Rozladunki.isEmpty()) {
        // a flag stays set only while consecutive events carry its name: most events carry
        // no activity at all, and then nothing is to be reset either
        bool ustawione = false;
        for (const TRekZdarzenieStare *r : zdarzenia) {
            // An event without a block still has to reach the reset below when some flag is set,
            // or a run would carry on across the gap.
            if (r->BlokStanow) {
                for (const QString &nazwa : Aktywnosci(*r)) {
                    sprawdz(*r, nazwa, u.Zaladunki, flagiZ, "Load");
                    sprawdz(*r, nazwa, u.Rozladunki, flagiR, "Unload");
                }
            } else if (!ustawione) {
                continue;
            }
            // a run of an activity ends at the first event without it
            ustawione = false;
            for (auto *f : {&flagiZ, &flagiR})
                for (int &x : *f) {
                    x = x == 11 ? 1 : 0;
                    ustawione = ustawione || x != 0;
                }
        }
    }

    // The route does not depend on the settings: each event gets its point here, with or without a
    // waypoint.
    out += QByteArray("<rte>") + kKoniec;
    out += QByteArray("   <name>Google Map Route #1</name>") + kKoniec;
    for (const TRekZdarzenieStare *r : zdarzenia) {
        out += "   <rtept lat=\"";
        DopiszLiczbe(out, szer(*r));
        out += "\" lon=\"";
        DopiszLiczbe(out, dl(*r));
        out += "\">\r\n   </rtept>\r\n";
    }
    out += QByteArray("</rte>") + kKoniec;
    out += QByteArray("</gpx>") + kKoniec;
    return out;
}

// The result holds pointers, not copies, so the events of d must stay in place until Gpx has used
// them. Their order is that of ListaPozycji.
std::vector<const TRekZdarzenieStare *> ZdarzeniaOkresu(const TOMXGlowneMapaDane &d, TDateTime od,
                                                        TDateTime do_)
{
    std::vector<const TRekZdarzenieStare *> out;
    out.reserve(d.ListaPozycji.size());
    for (const TRekPozycjaMapy &p : d.ListaPozycji) {
        const TRekZdarzenieStare &r = d.Zdarzenie(p);
        if (r.Czas() >= od && r.Czas() <= do_)
            out.push_back(&r);
    }
    return out;
}

QString Zapisz(const QString &plik, const QByteArray &gpx)
{
    QString blad;
    // An empty result means success, so a failure that brings no text of its own gets a general
    // message.
    if (!Robocze::ZapiszPlikCaly(plik, gpx, &blad))
        return blad.isEmpty() ? QStringLiteral("Nie można zapisać pliku %1").arg(plik) : blad;
    return {};
}

} // namespace MXGlowneMapaGPX
