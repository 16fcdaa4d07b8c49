/*
 * Builds the strings a terminal message is made of and reads back the one block a driver's answer
 * may hold. TekstWiadomosci picks the form from a flag that FormatSformatowany works out, then all
 * line breaks become CR LF before either form joins the lines, so both start from the same input.
 * The joining itself runs on cp1250 bytes and the result is turned back into a QString. The
 * attachment functions judge a file by the end of its name alone and never open it.
 */
#include "messaging/KomRQ_Formy.h"

#include "core/Cp1250.h"
#include "core/RoboczeDaty.h"
#include "core/RoboczeTeksty.h"
#include "events/CacheDanychB.h"

#include <QFileInfo>

#include <limits>

namespace KomRQ {

namespace {

const QString kOtwarcieTCH = QStringLiteral("<TCH>");
const QString kZamkniecieTCH = QStringLiteral("</TCH>");

// Only the digits count; a number too long for 32 bits stays at the largest one.
std::int32_t Cyfry(QStringView czesc)
{
    // The sum is 64-bit so that the largest 32-bit value times ten plus a digit still fits before
    // the clamp. "9999999999" gives 2147483647, and a sign is skipped like any other character, so
    // "-12" gives 12.
    std::int64_t wartosc = 0;
    for (QChar c : czesc) {
        if (c < u'0' || c > u'9')
            continue;
        wartosc = std::min<std::int64_t>(wartosc * 10 + (c.unicode() - u'0'),
                                         std::numeric_limits<std::int32_t>::max());
    }
    return std::int32_t(wartosc);
}

} // namespace

bool FormatSformatowany(bool kst11Bit22)
{
    return kst11Bit22;
}

bool FormatSformatowany(std::int32_t sn, TOCacheDanychB *cache)
{
    if (!cache || sn <= 0)
        return false;
    return FormatSformatowany(cache->PojazdKST11Bit22(cache->IdPojazduZSN(sn)));
}

QString KonceLiniiCRLF(const QString &tekst)
{
    QString wynik;
    wynik.reserve(tekst.size() + tekst.size() / 16);
    for (qsizetype i = 0; i < tekst.size(); ++i) {
        const QChar c = tekst[i];
        if (c == u'\r') {
            wynik += QStringLiteral("\r\n");
            // The LF of a CR LF pair is consumed here; otherwise the next pass would write a
            // second break for it.
            if (i + 1 < tekst.size() && tekst[i + 1] == u'\n')
                ++i;
        } else if (c == u'\n') {
            wynik += QStringLiteral("\r\n");
        } else {
            wynik += c;
        }
    }
    return wynik;
}

QString TekstSformatowany(const QString &tytul, const QString &operatorNazwa, const QString &tekst,
                          const QStringList &zalaczniki)
{
    QString s = tytul;
    if (!operatorNazwa.isEmpty())
        s += u'#' + operatorNazwa;
    // The title line is closed even when the text is empty, so the first attachment then follows
    // it without a blank line. Title "T", text "a" and attachment "f" give three lines: "T", "a"
    // and the tagged "f".
    s += QStringLiteral("\r\n") + KonceLiniiCRLF(tekst);
    for (const QString &z : zalaczniki) {
        // each attachment is a line of its own, also after a text that ends without a break
        if (!s.endsWith(u'\n'))
            s += QStringLiteral("\r\n");
        s += QStringLiteral("<ZALWYS>") + z + QStringLiteral("</ZALWYS>");
    }
    return velmo::fromCp1250(Robocze::KoniecLiniiNaZnak(velmo::toCp1250(s), '|'));
}

QString TekstProsty(const QString &tekst)
{
    const QByteArray bajty = Robocze::BezPolskichLiter(velmo::toCp1250(KonceLiniiCRLF(tekst)));
    return velmo::fromCp1250(Robocze::LinieNaSrednik(bajty));
}

QString TekstWiadomosci(bool sformatowany, const QString &tytul, const QString &operatorNazwa,
                        const QString &tekst, const QStringList &zalaczniki)
{
    // The plain form carries the text alone: title and operator are dropped along with the
    // attachments.
    return sformatowany ? TekstSformatowany(tytul, operatorNazwa, tekst, zalaczniki)
                        : TekstProsty(tekst);
}

QString TekstWspolrzednej(double stopnie)
{
    // QString::number formats in the C locale: the point stays a point under any user locale
    return QString::number(stopnie, 'g', 7);
}

QString TekstPunktu(double szerokosc, double dlugosc)
{
    return TekstWspolrzednej(szerokosc) + u',' + TekstWspolrzednej(dlugosc);
}

std::optional<TBlokTCH> CzytajTCH(QStringView tekst)
{
    const qsizetype od = tekst.indexOf(kOtwarcieTCH);
    if (od < 0)
        return std::nullopt;
    const qsizetype poczatek = od + kOtwarcieTCH.size();
    // The search starts behind the opening tag, so a closing tag standing earlier in the text is
    // passed over.
    const qsizetype koniec = tekst.indexOf(kZamkniecieTCH, poczatek);
    if (koniec < 0)
        return std::nullopt;
    const QStringView tresc = tekst.mid(poczatek, koniec - poczatek);
    const qsizetype srednik = tresc.indexOf(u';');
    if (srednik < 0)
        return TBlokTCH{Cyfry(tresc), 0};
    // Only the first ";" splits the content; a later one is skipped as a non-digit, so "12;3;4"
    // gives 12 and 34.
    return TBlokTCH{Cyfry(tresc.left(srednik)), Cyfry(tresc.mid(srednik + 1))};
}

std::uint32_t TypZalacznika(const QString &plik)
{
    if (plik.endsWith(QStringLiteral("trz"), Qt::CaseSensitive))
        return kTypTrasyBinarnej;
    if (plik.endsWith(QStringLiteral("bcr"), Qt::CaseSensitive))
        return kTypTrasyPTV;
    return kTypPliku;
}

QString NazwaZalacznika(std::int32_t sn, const QString &plik, TDateTime czasKomunikatu)
{
    // "_" separates the parts of the finished name, so it must not occur inside the file's own
    // part. Serial 123 with "dir/moja_trasa.trz" gives "123_moja-trasa_00000001_00_", the time and
    // ".trz".
    const QString nazwa = QFileInfo(plik).fileName().replace(u'_', u'-');
    const QString rozszerzenie = nazwa.right(4);
    // A name of four characters or fewer is all extension and leaves the base empty.
    const QString podstawa = nazwa.left(nazwa.size() - rozszerzenie.size()).left(20);
    const QString typ
            = QStringLiteral("%1").arg(TypZalacznika(plik), 8, 16, QLatin1Char('0')).toUpper();
    return QString::number(sn) + u'_' + podstawa + u'_' + typ + QStringLiteral("_00_")
           + QString::fromLatin1(Robocze::DataCzasTekstXML(czasKomunikatu)) + rozszerzenie;
}

qint64 LimitRozmiaru(const QString &plik)
{
    return plik.right(3).toUpper() == QStringLiteral("APK") ? kMaksRozmiarAPK
                                                            : kMaksRozmiarZalacznika;
}

bool RozmiarDozwolony(const QString &plik, qint64 rozmiar)
{
    // The limit itself still passes: 2000000 bytes are allowed for an ordinary file, 2000001 are
    // not.
    return rozmiar <= LimitRozmiaru(plik);
}

} // namespace KomRQ
