/*
 * Sends vehicle stays on fields to the server, which works out the covered area, and writes the
 * derived figures into the result records the stays point to. ZbudujZapytaniaPokrycia turns the
 * stays into groups of text lines, WyslijLiczPokrycie posts one request per group through the
 * callbacks of a TKanalPokrycia and joins the successful answers, and CzytajWynikPokrycia takes
 * that joined text apart and fills the records. Only the stay's number links request and answer,
 * so the vector of stays must not be reordered or resized between sending and reading.
 * KanalSerwera supplies the callbacks for a real connection.
 */
#include "agriculture/Qarn_LiczPokrycie.h"

#include "agriculture/ExcLog.h"
#include "agriculture/Funkcje.h"
#include "core/ObslXML.h"
#include "core/RoboczeDaty.h"
#include "events/PasekPostepuNowy.h"
#include "platform/HttpConnection.h"
#include "server/DostepXML.h"

#include <QCoreApplication>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <exception>
#include <initializer_list>
#include <string_view>
#include <vector>

namespace Qarn_LiczPokrycie {

namespace {

// Compared with the truncated length of a stay: 5.9 days still goes out, 6.0 does not.
constexpr double kPokrycieMaxDni = 5;
// Days counted from the stay that opened the group, not from the one added last.
constexpr double kPokrycieOknoGrupy = 31;
// room for one WYLICZ line: the tags, five numbers, two dates and CR LF
constexpr qsizetype kPokrycieDlugoscLinii = 128;

// The stay's own Nr when positive, otherwise its one-based position: index 4 with Nr 0 gives 5.
// Sending and reading both number stays through here, so a change affects both sides at once.
int pokrycieNr(const std::vector<TPobytPokrycia> &pobyty, std::size_t i)
{
    return pobyty[i].Nr > 0 ? pobyty[i].Nr : int(i) + 1;
}

// Unlike std::isdigit this ignores the locale and is defined for negative char values too, which
// bytes outside ASCII can be.
bool pokrycieCyfra(char c)
{
    return c >= '0' && c <= '9';
}

// The numbers of an answer as the server writes them, "-123.456" or "-123,456", are read straight
// from the bytes: both readings round the same decimal text to the nearest double, so the value is
// the one the general rule gives. Any other form (blanks, a sign "+", an exponent, a separator
// without digits on both sides, long texts) takes the general rule.
double pokrycieLiczba(QByteArrayView t)
{
    // Bounds the stack buffer below; longer texts never reach it.
    constexpr qsizetype kMaxDlugosc = 40;
    const qsizetype n = t.size();
    if (n > 0 && n <= kMaxDlugosc) {
        char buf[kMaxDlugosc];
        qsizetype i = 0;
        if (t[0] == '-')
            buf[i++] = '-';
        const qsizetype cyfryOd = i;
        while (i < n && pokrycieCyfra(t[i])) {
            buf[i] = t[i];
            ++i;
        }
        bool wzor = i > cyfryOd;
        if (wzor && i < n && (t[i] == '.' || t[i] == ',')) {
            // std::from_chars knows only '.', so a comma is replaced. Each character lands at the
            // same index in buf as in t, which is why buf + n is the end of the copy.
            buf[i++] = '.';
            const qsizetype ulamekOd = i;
            while (i < n && pokrycieCyfra(t[i])) {
                buf[i] = t[i];
                ++i;
            }
            wzor = i > ulamekOd;
        }
        // The pattern must cover the whole text: "12.5 km" stops at i = 4 and goes to the general
        // rule.
        if (wzor && i == n) {
            double v = 0;
            const auto r = std::from_chars(buf, buf + n, v);
            if (r.ec == std::errc() && r.ptr == buf + n)
                return v;
        }
    }
    return Qarn_Funkcje::TekstNaLiczbe(QString::fromLatin1(t));
}

// NR as a whole number: plain digits straight from the bytes, anything else by QByteArray::toInt
// after trimming; -1 when it does not read.
int pokrycieNrBloku(QByteArrayView t)
{
    // Nine digits give at most 999999999, which fits an int, so the loop cannot overflow. Empty
    // text skips this branch and ends as -1.
    if (t.size() > 0 && t.size() <= 9) {
        int v = 0;
        bool cyfry = true;
        for (const char c : t) {
            if (!pokrycieCyfra(c)) {
                cyfry = false;
                break;
            }
            v = v * 10 + (c - '0');
        }
        if (cyfry)
            return v;
    }
    bool ok = false;
    const int nr = t.toByteArray().trimmed().toInt(&ok);
    return ok ? nr : -1;
}

// Appends the date-time as "yymmddhhnnss". Dates of 1900..2099 are written here from the
// decoded parts; any other value (0 or below among them) takes Robocze::DataCzasTekstXML.
char *pokrycieData(char *p, TDateTime v)
{
    constexpr TDateTime kOd = 2, kDo = 73051; // 1900-01-01 .. 2100-01-01
    // Written as a negated range so that a NaN, which fails every comparison, also goes to the
    // general writer.
    if (!(v >= kOd && v < kDo)) {
        const QByteArray t = Robocze::DataCzasTekstXML(v);
        std::memcpy(p, t.constData(), std::size_t(t.size()));
        return p + t.size();
    }
    const velmo::DateTimeParts d = velmo::decodeDateTime(v);
    // Each part is below 100 and takes exactly two digits with a leading zero: 2024-03-05 07:08:09
    // becomes 240305070809.
    for (const int x : {d.year % 100, d.month, d.day, d.hour, d.minute, d.second}) {
        *p++ = char('0' + x / 10);
        *p++ = char('0' + x % 10);
    }
    return p;
}

// One WYLICZ line "<WYLICZ>n;vehicle;a;b;field;S;E</WYLICZ>" CR LF, made in one buffer and
// appended at once.
void pokrycieDopiszLinie(QByteArray &t, std::initializer_list<std::int32_t> liczby, TDateTime s,
                         TDateTime e)
{
    // Longest line with 12-character dates: 19 bytes of tags and CR LF, 5 x 12 for numbers of up
    // to 11 characters with their ';', and 25 for the dates and the ';' between them. That is 104
    // of the 128 bytes; count again before adding a field.
    static constexpr std::string_view kOtwarcie = "<WYLICZ>", kZamkniecie = "</WYLICZ>\r\n";
    char buf[kPokrycieDlugoscLinii];
    char *const koniec = buf + sizeof buf;
    char *p = std::copy(kOtwarcie.begin(), kOtwarcie.end(), buf);
    // the numbers as QByteArray::number writes them
    for (const std::int32_t x : liczby) {
        p = std::to_chars(p, koniec, x).ptr;
        *p++ = ';';
    }
    p = pokrycieData(p, s);
    *p++ = ';';
    p = pokrycieData(p, e);
    p = std::copy(kZamkniecie.begin(), kZamkniecie.end(), p);
    // Growing to twice the size plus 512 bytes keeps many appends cheap: a full buffer of 1000
    // bytes gets room for 2512.
    if (t.capacity() - t.size() < p - buf)
        t.reserve(2 * t.size() + 4 * kPokrycieDlugoscLinii);
    t.append(buf, p - buf);
}

// Whether a line holds "<WYNIK>" and "</WYNIK>", in one pass over its "<" characters.
struct TZnacznikiWyniku
{
    bool Otwarcie = false, Zamkniecie = false;
};
TZnacznikiWyniku pokrycieZnacznikiWyniku(std::string_view linia)
{
    static constexpr std::string_view kOtwarcie("<WYNIK>"), kZamkniecie("</WYNIK>");
    TZnacznikiWyniku z;
    for (std::size_t i = linia.find('<'); i != std::string_view::npos; i = linia.find('<', i + 1)) {
        const std::string_view reszta = linia.substr(i);
        if (!z.Otwarcie && reszta.starts_with(kOtwarcie))
            z.Otwarcie = true;
        else if (!z.Zamkniecie && reszta.starts_with(kZamkniecie))
            z.Zamkniecie = true;
        // Once fewer than 7 characters remain, neither tag fits, and later "<" characters have
        // even less behind them.
        if ((z.Otwarcie && z.Zamkniecie) || reszta.size() < kOtwarcie.size())
            break;
    }
    return z;
}

// One line of a block as ObslXML::RozbierzLinie splits it, over views: the tag between the first
// "<" and the first ">", the value up to the first "</tag>" behind that ">".
bool pokrycieRozbierz(std::string_view linia, std::string_view &tag, std::string_view &wartosc)
{
    const std::size_t lt = linia.find('<');
    if (lt == std::string_view::npos)
        return false;
    const std::size_t gt = linia.find('>');
    if (gt == std::string_view::npos)
        return false;
    // A ">" before the first "<" gives an empty tag, and the search below then looks for "</>".
    tag = gt > lt ? linia.substr(lt + 1, gt - lt - 1) : std::string_view();
    const std::string_view reszta = linia.substr(gt + 1);
    // the first "</tag>" of the rest
    for (std::size_t i = reszta.find("</"); i != std::string_view::npos;
         i = reszta.find("</", i + 1)) {
        // Ends the whole search, since candidates further right have even less room. It also keeps
        // the index in the next test inside the view.
        if (i + 2 + tag.size() + 1 > reszta.size())
            return false;
        // The check for ">" right after the name keeps "</NRX>" from closing "NR".
        if (reszta.compare(i + 2, tag.size(), tag) == 0 && reszta[i + 2 + tag.size()] == '>') {
            wartosc = reszta.substr(0, i);
            return true;
        }
    }
    return false;
}

} // namespace

double LiczbaZKropka(const QByteArray &tekst)
{
    return pokrycieLiczba(tekst);
}

// An empty folder stays empty, because adding "/" would turn it into the root directory.
QString FolderLogu(const QString &folder)
{
    return folder.isEmpty() || folder.endsWith(QLatin1Char('/')) ? folder
                                                                 : folder + QLatin1Char('/');
}

// A zero area gives 0 instead of a division by zero; 30 over 12 ha gives 2.5.
double NaHektar(double powierzchnia, double wartosc)
{
    return powierzchnia == 0 ? 0 : wartosc / powierzchnia;
}

// One pass in the given order, comparing each stay only with the last group. With GrupaNaPojazd
// the stays should therefore come ordered by vehicle, as alternating vehicles would open a group
// each time. Skipped stays still use up their position, so the numbers of the others do not shift.
std::vector<TRekListaZapSerw> ZbudujZapytaniaPokrycia(const std::vector<TPobytPokrycia> &pobyty,
                                                      const TOpcjePokrycia &opcje)
{
    std::vector<TRekListaZapSerw> grupy;
    for (std::size_t i = 0; i < pobyty.size(); ++i) {
        const TPobytPokrycia &p = pobyty[i];
        const int n = pokrycieNr(pobyty, i);
        const TDateTime s = p.Czas, e = p.Czas + p.CzasTrwania;
        // a stay of more than 5 whole days is never sent
        if (std::trunc(e - s) > kPokrycieMaxDni)
            continue;
        if (p.Ruch == 0 && !opcje.ZeroweDystanse)
            continue;
        // The empty test must come first because back() needs an element. With an opener at day
        // 100, a start at 131 still joins and one at 131.5 opens a new group.
        if (grupy.empty() || s > grupy.back().StartOtwierajacego + kPokrycieOknoGrupy
            || (opcje.GrupaNaPojazd && p.IdPojazdu != grupy.back().IdPojazdu)) {
            TRekListaZapSerw g;
            g.IdPojazdu = p.IdPojazdu;
            g.StartOtwierajacego = s;
            grupy.push_back(std::move(g));
        }
        TRekListaZapSerw &g = grupy.back();
        // When a result record is attached, its A and B take precedence over the stay's own.
        const std::int32_t a = p.Wynik ? p.Wynik->A : p.A, b = p.Wynik ? p.Wynik->B : p.B;
        pokrycieDopiszLinie(g.Tekst, {n, p.IdPojazdu, a, b, p.IdPola}, s, e);
        // The period is tracked apart from the opener: a stay that starts before the opener also
        // joins, and the last stay need not end last.
        if (s < g.NajwczesniejszyStart)
            g.NajwczesniejszyStart = s;
        if (e > g.NajpozniejszyKoniec)
            g.NajpozniejszyKoniec = e;
    }
    return grupy;
}

QByteArray TekstZapytania(const TRekListaZapSerw &grupa, const QByteArray &idSesji)
{
    QByteArray t;
    ObslXML::DodajLinie(t, QByteArray("<IDSESJI>" + idSesji + "</IDSESJI>"));
    ObslXML::DodajLinie(t, "<ROZKAZ>QarnLiczPokrycie2</ROZKAZ>");
    // The period is widened to whole days: a start of 45000.3 and an end of 45002.6 give 45000 and
    // 45003. An end exactly at midnight, 45002.0, also gives 45003.
    ObslXML::DodajLinie(t, QByteArray("<OKRESOD>"
                                      + Robocze::DataCzasTekstXML(std::floor(grupa.NajwczesniejszyStart))
                                      + "</OKRESOD>"));
    ObslXML::DodajLinie(t, QByteArray("<OKRESDO>"
                                      + Robocze::DataCzasTekstXML(std::floor(grupa.NajpozniejszyKoniec) + 1)
                                      + "</OKRESDO>"));
    // the lines themselves end with CR LF each
    QByteArrayView linie(grupa.Tekst);
    // Only the final CR LF is cut; the ones between the lines stay, so the whole block is added in
    // one call.
    if (linie.endsWith("\r\n"))
        linie.chop(2);
    t.reserve(t.size() + linie.size() + 2);
    ObslXML::DodajLinie(t, linie);
    return t;
}

// Returns the status of the last group handled, or of a cancel or an exception. Bodies of
// successful groups are appended to odpowiedz, which is not cleared here, so it can hold usable
// answers even when the status is not kStatusOK. Wyslij must be set in the channel; the other
// callbacks are tested before use.
int WyslijLiczPokrycie(const std::vector<TPobytPokrycia> &pobyty, const TOpcjePokrycia &opcje,
                       const TKanalPokrycia &kanal, QByteArray &odpowiedz)
{
    int wynik = kStatusNicDoWyslania;
    try {
        const std::vector<TRekListaZapSerw> grupy = ZbudujZapytaniaPokrycia(pobyty, opcje);
        if (grupy.empty())
            return kStatusNicDoWyslania;
        if (kanal.UstawLiczbeKrokow)
            kanal.UstawLiczbeKrokow(int(grupy.size()));
        for (const TRekListaZapSerw &g : grupy) {
            if (!g.Tekst.isEmpty() && g.NajwczesniejszyStart != 1.7e308
                && g.NajpozniejszyKoniec != -657434.0) {
                QByteArray tekst = TekstZapytania(g, kanal.IdSesji ? kanal.IdSesji() : QByteArray());
                TOdpowiedzPOST w = kanal.Wyslij(tekst);
                if (!w.Wyslane) {
                    wynik = kStatusNieWyslane;
                } else {
                    if (w.Status == kStatusSesja) {
                        // The login must come before the id is read again, so that the text
                        // already built gets the new session. There is one retry per group; a
                        // second refusal becomes the status.
                        if (kanal.ZalogujPonownie)
                            kanal.ZalogujPonownie();
                        ObslXML::PodmienIdSesji(tekst, kanal.IdSesji ? kanal.IdSesji() : QByteArray());
                        w = kanal.Wyslij(tekst);
                        // A retry that could not be sent is reported as a session error, not as
                        // kStatusNieWyslane.
                        if (!w.Wyslane)
                            w.Status = kStatusSesja;
                    }
                    if (w.Status == kStatusOK) {
                        odpowiedz += w.Tresc;
                        wynik = kStatusOK;
                    } else {
                        wynik = w.Status;
                    }
                }
            }
            // Runs after failed and skipped groups too, so the steps match the count announced
            // above. A cancel keeps the answers collected so far.
            if (kanal.Krok && kanal.Krok()) {
                wynik = kStatusAnulowane;
                break;
            }
        }
    } catch (const std::exception &e) {
        Qarn_ExcLog::ZapiszWyjatek(Qarn_LiczPokrycie::FolderLogu(kanal.FolderLogu), QStringLiteral("Excn.log"), e);
        wynik = kStatusWyjatek;
    } catch (...) {
        Qarn_ExcLog::ZapiszWyjatek(Qarn_LiczPokrycie::FolderLogu(kanal.FolderLogu), QStringLiteral("Excn.log"),
                                   QStringLiteral("Nieznany wyjątek (QarnLiczPokrycie2)"));
        wynik = kStatusWyjatek;
    }
    return wynik;
}

void BlokiWyniku(const QByteArray &odpowiedz,
                 const std::function<void(int nr, double grObsPokr, double dyst)> &blok)
{
    // The block rules of ObslXML::NastepnyBlok over the answer's lines in place (LF ends a line,
    // a CR before it is dropped): a line holding "<WYNIK>" (re)starts a block, the next line
    // holding "</WYNIK>" closes it and is its last; an unfinished block at the end is not read.
    const std::string_view tekst(odpowiedz.constData(), std::size_t(odpowiedz.size()));
    // Views into odpowiedz, so the answer must stay unchanged while blok runs.
    std::vector<std::string_view> b;
    bool otwarty = false;
    // The "<=" lets a last line without LF be read, and text ending in LF gives one harmless empty
    // line. The loop ends once pos is size + 1.
    for (std::size_t pos = 0; pos <= tekst.size();) {
        std::size_t lf = tekst.find('\n', pos);
        if (lf == std::string_view::npos)
            lf = tekst.size();
        std::string_view linia = tekst.substr(pos, lf - pos);
        pos = lf + 1;
        if (!linia.empty() && linia.back() == '\r')
            linia.remove_suffix(1);
        const TZnacznikiWyniku z = pokrycieZnacznikiWyniku(linia);
        if (z.Otwarcie) {
            // A new opening tag throws away the lines of a block that was not closed.
            b.clear();
            otwarty = true;
        } else if (!otwarty) {
            continue;
        }
        b.push_back(linia);
        // The opening line never closes its own block, even if it holds both tags.
        if (b.size() == 1 || !z.Zamkniecie)
            continue;
        otwarty = false;
        // A missing tag leaves these defaults, and a repeated one overwrites the earlier value. NR
        // of -1 is then dropped by CzytajWynikPokrycia.
        int nr = -1;
        double g = 0, d = 0;
        for (const std::string_view l : b) {
            std::string_view tag, wartosc;
            if (!pokrycieRozbierz(l, tag, wartosc))
                continue;
            const QByteArrayView w(wartosc.data(), qsizetype(wartosc.size()));
            if (tag == "NR")
                nr = pokrycieNrBloku(w);
            else if (tag == "GrObsPokr")
                g = pokrycieLiczba(w);
            else if (tag == "Dyst")
                d = pokrycieLiczba(w);
        }
        blok(nr, g, d);
    }
}

// A width of 600 over 10 km gives 6 ha. Against 80000 square metres that is 75 %, against 50000 it
// would be 120 % and is capped at 100. A covered area of 75000 square metres is 7.5 ha and gives
// an efficiency of 80.
TWynikPola PoliczWynikPola(std::int32_t szerokosc, double dyst, double grObsPokr, double powBrutto,
                           double powNetto, bool wynikBezDystansu)
{
    TWynikPola w;
    if (!(powBrutto > 0 && powNetto > 0 && (wynikBezDystansu || dyst > 0)))
        return w;
    w.Jest = true;
    // centimetres x kilometres / 1000 = hectares
    const double a = szerokosc == -1 ? 0 : szerokosc * dyst / 1000;
    w.PowPrzyrzadu = a;
    w.ProcentBez = std::min(100.0, a * 10000 * 100 / powBrutto);
    w.ProcentZ = std::min(100.0, a * 10000 * 100 / powNetto);
    w.Efektywnosc = grObsPokr / 10000 > 0 ? std::min(100.0, a * 100 / (grObsPokr / 10000)) : 0;
    return w;
}

void CzytajWynikPokrycia(const std::vector<TPobytPokrycia> &pobyty, const QByteArray &odpowiedz,
                         const TOpcjePokrycia &opcje)
{
    // NR names the stay by the position it was sent under (the first stay sent under it); only
    // 1..n are read, so the positions index a table
    constexpr std::size_t kBrak = std::size_t(-1);
    // One slot more than there are stays, so that numbers from 1 index it directly; slot 0 stays
    // unused.
    std::vector<std::size_t> wgNr(pobyty.size() + 1, kBrak);
    for (std::size_t i = 0; i < pobyty.size(); ++i) {
        const int nr = pokrycieNr(pobyty, i);
        if (nr >= 1 && nr <= int(pobyty.size()) && wgNr[std::size_t(nr)] == kBrak)
            wgNr[std::size_t(nr)] = i;
    }
    BlokiWyniku(odpowiedz, [&](int nr, double g, double d) {
        if (nr < 1 || nr > int(pobyty.size()))
            return;
        const std::size_t i = wgNr[std::size_t(nr)];
        if (i == kBrak || !pobyty[i].Wynik)
            return;
        TRekRolPodsumowanie &w = *pobyty[i].Wynik;
        // The flags are cleared before the check, so a stay whose figures cannot be computed does
        // not pass for one with a result. The covered area and distance are stored either way;
        // read the derived figures only when Wyliczone is 1.
        w.JestWynik = 0;
        w.Wyliczone = 0;
        w.PowPokryta = g;
        w.Dystans = d;
        const TWynikPola r
                = PoliczWynikPola(w.Szerokosc, d, g, w.PowBrutto, w.PowNetto, opcje.WynikBezDystansu);
        if (!r.Jest)
            return;
        w.JestWynik = 1;
        w.PowPrzyrzadu = r.PowPrzyrzadu;
        w.ProcentBez = r.ProcentBez;
        w.ProcentZ = r.ProcentZ;
        w.Wyliczone = 1;
        // The figures per hectare divide by the area worked by the implement, not by the field's
        // or the covered area. When it is 0, NaHektar makes them all 0.
        const double a = r.PowPrzyrzadu;
        const TGRekEV_PodsumowanieOgolne &s = w.Podsumowanie;
        w.DystansNaHa = NaHektar(a, d);
        w.PaliwoCANNaHa = NaHektar(a, s.ZuzycieLicznik());
        w.SrednieCANNaHa = NaHektar(a, s.SrednieZuzycieLicznik());
        w.PaliwoNaHa = NaHektar(a, s.ZuzyciePoziom());
        w.SrednieNaHa = NaHektar(a, s.SrednieZuzyciePoziom());
        w.Efektywnosc = r.Efektywnosc;
        w.Zapas = 0;
    });
}

// An empty text means there is nothing to report. Exceptions and unlisted server statuses give
// "Nieznany", as does a cancel unless CichyPrzyAnulowaniu is set.
QString TekstStatusu(int status, const TOpcjePokrycia &opcje)
{
    switch (status) {
    case kStatusOK:
    case kStatusNicDoWyslania:
        return {};
    case kStatusSesja:
        return QStringLiteral("Błąd autoryzacji");
    case kStatusNieWyslane:
        return QStringLiteral("Błąd podczas zapytania do serwera");
    case kStatusAnulowane:
        if (opcje.CichyPrzyAnulowaniu)
            return {};
        break;
    default:
        break;
    }
    return QStringLiteral("Nieznany");
}

// The callbacks keep pointers to polaczenie and, when given, dostep, so both must outlive the
// returned channel.
TKanalPokrycia KanalSerwera(velmo::HttpConnection &polaczenie, const QString &folderLogu,
                            TODostepXML *dostep)
{
    polaczenie.setContentType("text/html");
    polaczenie.setAccept("text/html, */*");
    polaczenie.setTransferTimeout(30000);
    polaczenie.setUserAgent(velmo::HttpConnection::kProtocolUserAgent);
    TKanalPokrycia k;
    velmo::HttpConnection *c = &polaczenie;
    // Without a given dostep the global is looked up at each call, so an object set or replaced
    // after the channel was made is the one used.
    const auto sesja = [dostep] { return dostep ? dostep : ODostepXML; };
    k.Wyslij = [c, sesja](const QByteArray &tekst) {
        TOdpowiedzPOST o;
        TODostepXML *d = sesja();
        if (!d)
            return o;
        const velmo::HttpResult r = c->post(d->AdresXML(), tekst);
        o.Wyslane = r.sent;
        o.Status = r.status;
        o.Tresc = r.body;
        // a failed post drops the connection: the next group opens a new one
        if (!r.sent)
            c->closeConnections();
        return o;
    };
    k.IdSesji = [sesja] {
        TODostepXML *d = sesja();
        return d ? d->IdSesji() : QByteArray();
    };
    k.ZalogujPonownie = [sesja] {
        if (TODostepXML *d = sesja())
            d->ZalogujPonownie();
    };
    k.UstawLiczbeKrokow = [](int n) {
        if (OProgressBar)
            OProgressBar->UstawLiczbeKrokow(n);
    };
    k.Krok = [] {
        if (OProgressBar)
            OProgressBar->Krok();
        // Lets repaints and timers run between groups while user input stays queued. Other
        // handlers can run here, so they must not destroy the connection or the stays in use.
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        return OProgressBar && OProgressBar->Anulowany;
    };
    k.FolderLogu = folderLogu;
    return k;
}

} // namespace Qarn_LiczPokrycie
