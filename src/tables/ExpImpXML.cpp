/*
 * Carries table records between the program and the server. Outgoing lines have the table's own
 * tag replaced by the common RK tag, and fetched text gets the table's tag back, so the tables see
 * only their own format. Requests go through whichever exchange is installed at that moment, and
 * statuses other than 200 are handed back to the caller unchanged. The rest takes apart the R
 * values of an export answer, words the result for the user and keeps the two import options in a
 * small text file.
 */
#include "tables/ExpImpXML.h"

#include "core/Cp1250.h"
#include "core/ObslXML.h"
#include "core/RoboczeDaty.h"
#include "core/RoboczeKomunikaty.h"
#include "core/RoboczeTeksty.h"
#include "core/TextLines.h"
#include "platform/ProgramFolder.h"
#include "platform/ZapisPliku.h"

#include <QFile>
#include <QSaveFile>

#include <atomic>

namespace {

// Atomic, so a pointer can be replaced while another thread reads it. That covers the pointer
// alone: the object is not owned and must outlive every request that uses it.
std::atomic<TWymianaTabel *> g_exchange{nullptr};
std::atomic<TWymianaTabel *> g_serverExchange{nullptr};

// Before the start-up has installed the server's exchange nothing can be sent: every request
// answers 212, the server access's "not sent".
class NoExchange final : public TWymianaTabel
{
public:
    static constexpr int kNieWyslane = 212;
    int EksportujNaSerwer(std::int32_t, const QList<QByteArray> &, QByteArray &) override
    {
        return kNieWyslane;
    }
    int PobierzZSerwera(const TPobranie &, QByteArray &) override { return kNieWyslane; }
    int UsunZSerwera(std::int32_t, QByteArrayView) override { return kNieWyslane; }
    int UsunZSerweraSN(std::int32_t, QByteArrayView) override { return kNieWyslane; }
};

QByteArray openTag(QByteArrayView tag)
{
    return "<" + tag.toByteArray() + ">";
}

QByteArray closeTag(QByteArrayView tag)
{
    return "</" + tag.toByteArray() + ">";
}

} // namespace

// Looked up again for each request, so a newly installed exchange takes effect from the next one.
// The last resort is a static object, which lets callers use the reference without a check.
TWymianaTabel &wymianaTabel()
{
    if (TWymianaTabel *e = g_exchange.load())
        return *e;
    if (TWymianaTabel *e = g_serverExchange.load())
        return *e;
    static NoExchange none;
    return none;
}

void ustawWymianeTabel(TWymianaTabel *exchange)
{
    g_exchange = exchange;
}

void ustawWymianeSerwera(TWymianaTabel *exchange)
{
    g_serverExchange = exchange;
}

namespace ExpImpXML {

void ZamienWLiniach(QByteArrayView find, QByteArrayView replacement, QList<QByteArray> &lines)
{
    // Every line contains the empty text, so without this guard each of them would go on to the
    // replacement.
    if (find.isEmpty())
        return;
    for (QByteArray &l : lines)
        if (l.contains(find))
            l.replace(find.toByteArray(), replacement.toByteArray());
}

int EksportujRekordy(std::int32_t typ, QByteArrayView tag, QList<QByteArray> &lines,
                     QList<QByteArray> &r, TDateTime &stamp)
{
    // Cleared before the request, so a failed export cannot leave the stamp or values of an
    // earlier one. The lines, however, stay re-tagged after the call; sending the same list again
    // finds nothing to replace and sends the same text.
    stamp = 0;
    r.clear();
    ZamienWLiniach(openTag(tag), "<RK>", lines);
    ZamienWLiniach(closeTag(tag), "</RK>", lines);
    QByteArray answer;
    const int status = wymianaTabel().EksportujNaSerwer(typ, lines, answer);
    if (status != 200)
        return status;
    QByteArray t, v;
    for (const QByteArray &line : velmo::splitLines(answer)) {
        // Lines that do not parse as a field are skipped. R values keep the order of the answer,
        // and a later XDATA line would replace an earlier one.
        if (!ObslXML::RozbierzLinie(line, t, v))
            continue;
        if (t == "XDATA")
            stamp = Robocze::TekstNaDataCzas(v);
        else if (t == "R")
            r.append(v);
    }
    return 200;
}

int ImportujRekordy(std::int32_t typ, QByteArrayView tag, std::int32_t szczeg, const QString &sn,
                    const QString &xid, TDateTime od, TDateTime do_, TDateTime xdod,
                    QByteArray &answer, bool spakowane)
{
    TWymianaTabel::TPobranie p;
    p.typ = typ;
    p.szczeg = szczeg;
    p.sn = velmo::toCp1250(sn);
    p.xid = velmo::toCp1250(xid);
    p.dod = od;
    p.ddo = do_;
    p.xdod = xdod;
    p.spakowane = spakowane;
    QByteArray text;
    const int status = wymianaTabel().PobierzZSerwera(p, text);
    if (status != 200)
        return status;
    text.replace(QByteArrayLiteral("<RK>"), openTag(tag));
    text.replace(QByteArrayLiteral("</RK>"), closeTag(tag));
    // Reached only on 200; after any other status the caller's text is still what it was before.
    answer = std::move(text);
    return 200;
}

int ImportujRekordy(std::int32_t typ, QByteArrayView tag, std::int32_t szczeg, const QString &sn,
                    const QString &xid, TDateTime od, TDateTime do_, TDateTime xdod,
                    QList<QByteArray> &answer, bool spakowane)
{
    QByteArray text;
    const int status = ImportujRekordy(typ, tag, szczeg, sn, xid, od, do_, xdod, text, spakowane);
    if (status == 200)
        answer = velmo::splitLines(text);
    return status;
}

int UsunRekordZSerwera(std::int32_t typ, const QByteArray &ids)
{
    return wymianaTabel().UsunZSerwera(typ, ids);
}

int UsunRekordySNZSerwera(std::int32_t typ, const QString &key)
{
    return wymianaTabel().UsunZSerweraSN(typ, velmo::toCp1250(key));
}

// Fields are counted from the end: in "00004/2024;81;-3" the server's identifier is 81 and the one
// sent is -3.
std::int32_t IdSerweraZR(QByteArrayView r)
{
    return ObslXML::LiczbaPoPrzedostatnimSredniku(r);
}

std::int32_t IdWyslanyZR(QByteArrayView r)
{
    return ObslXML::LiczbaPoOstatnimSredniku(r);
}

std::optional<QByteArray> NazwaZR(QByteArrayView r)
{
    const qsizetype last = r.lastIndexOf(';');
    if (last <= 0)
        return std::nullopt;
    const qsizetype before = r.first(last).lastIndexOf(';');
    // A semicolon at position 0 is accepted and gives an empty name, which differs from nullopt.
    // "A;B;81;-3" gives "A;B", as only the last two semicolons separate fields.
    if (before < 0)
        return std::nullopt;
    return r.first(before).toByteArray();
}

namespace {
// The field that begins after the n-th ";" from the end, read as a run of digits.
std::int32_t digitsAfterSemicolonFromEnd(QByteArrayView r, int n)
{
    // The position counts from 1, so it is also the zero-based index of the byte after the
    // semicolon; 0 means there are too few semicolons.
    const qsizetype at = ObslXML::PozycjaZnakuOdKonca(';', n, r);
    if (at <= 0)
        return 0;
    std::int64_t v = 0;
    for (qsizetype i = at; i < r.size() && r[i] >= '0' && r[i] <= '9'; ++i) {
        v = v * 10 + (r[i] - '0');
        // Checked after each digit, so the 64-bit value cannot overflow however long the run is; a
        // number too large for the result gives 0. For "A;B;81;-3" the second field from the end
        // reads 81, and the last reads 0 because of its minus sign.
        if (v > INT32_MAX)
            return 0;
    }
    return std::int32_t(v);
}
} // namespace

std::int32_t IdSerweraZRBezZnaku(QByteArrayView r)
{
    return digitsAfterSemicolonFromEnd(r, 2);
}

std::int32_t IdWyslanyZRBezZnaku(QByteArrayView r)
{
    return digitsAfterSemicolonFromEnd(r, 1);
}

std::optional<TKomunikat> KomunikatEksportu(int status)
{
    switch (status) {
    case 200:
        return TKomunikat{QStringLiteral("Eksport wykonany pomyślnie"), QStringLiteral("Wykonano")};
    case 220:
        return TKomunikat{QStringLiteral("Usługa niedozwolona - skontaktuj się z dostawcą usługi"),
                          QStringLiteral("Usługa niedozwolona")};
    case 1:
        return std::nullopt;
    default:
        return TKomunikat{QStringLiteral("Błąd eksportu: %1").arg(status), QStringLiteral("Uwaga")};
    }
}

// Unlike the export, no status is silent here: a packed fetch answers 1 when the data cannot be
// inflated, and that has to reach the user as an error.
TKomunikat KomunikatImportu(int status)
{
    switch (status) {
    case 200:
        return {QStringLiteral("Import zakończony"), QStringLiteral("Wykonano")};
    case 220:
        return {QStringLiteral("Usługa niedozwolona - skontaktuj się z dostawcą usługi"),
                QStringLiteral("Usługa niedozwolona")};
    default:
        return {QStringLiteral("Błąd importu: %1").arg(status), QStringLiteral("Uwaga")};
    }
}

void PokazWynikEksportu(int status)
{
    if (const auto k = KomunikatEksportu(status))
        Robocze::Komunikat(k->tekst, k->tytul);
}

void PokazWynikImportu(int status)
{
    const TKomunikat k = KomunikatImportu(status);
    Robocze::Komunikat(k.tekst, k.tytul);
}

} // namespace ExpImpXML

QString TOpcjeImportuXML::plik()
{
    return velmo::programPath(QStringLiteral("ExpImpXML.cfg"));
}

TOpcjeImportuXML TOpcjeImportuXML::zTekstu(const QByteArray &text)
{
    TOpcjeImportuXML o;
    // Each line is offered to both options, so their order in the file does not matter and an
    // option without a line keeps its default.
    for (const QByteArray &line : velmo::splitLines(text)) {
        Robocze::ParametrTakNieCzytaj(line, "AutoImport_ModSer", o.AutoImport_ModSer);
        Robocze::ParametrTakNieCzytaj(line, "AutoImport_ModLocal", o.AutoImport_ModLocal);
    }
    return o;
}

TOpcjeImportuXML TOpcjeImportuXML::wczytaj()
{
    QFile f(plik());
    // A file that exists but cannot be opened is treated like a missing one: both defaults apply.
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return zTekstu(f.readAll());
}

QByteArray TOpcjeImportuXML::tekst() const
{
    // The names must stay the same as those zTekstu looks for, or a saved option would read back
    // as its default.
    return velmo::joinLinesCrLf({Robocze::ParametrTakNieTekst("AutoImport_ModSer", AutoImport_ModSer),
                                 Robocze::ParametrTakNieTekst("AutoImport_ModLocal",
                                                              AutoImport_ModLocal)});
}

bool TOpcjeImportuXML::zapisz() const
{
    QSaveFile f(plik());
    if (!f.open(QIODevice::WriteOnly))
        return false;
    const QByteArray t = tekst();
    // QSaveFile writes to a temporary file, and the old one is replaced only on commit. A short
    // write stops before zatwierdzPlik, so the previous options stay in place.
    return f.write(t) == t.size() && velmo::zatwierdzPlik(f);
}
