/*
 * Converts the track colouring rules to and from fixed-size binary records, and finds, reads and
 * writes the files that hold them. Saving goes through RegulyNaBajty and loading through
 * RegulyZBajtow, so the byte offsets in these two must change together or existing files become
 * unreadable. Templates use the same format and differ only in their path.
 */
#include "reporting/mainmap/MXGlowneMapa_Opcje.h"

#include "core/Cp1250.h"
#include "core/RoboczePliki.h"
#include "platform/ProgramFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace MXGlowneMapa {

namespace {

// Writes the lowest byte first whatever the machine's own order: 0x01020304 is stored as 04 03 02
// 01. Shifting the unsigned value keeps negative numbers well defined.
void le32(QByteArray &b, int at, std::int32_t v)
{
    for (int i = 0; i < 4; ++i)
        b[at + i] = static_cast<char>((static_cast<std::uint32_t>(v) >> (8 * i)) & 0xFF);
}

std::int32_t le32(const char *p)
{
    std::uint32_t v = 0;
    for (int i = 0; i < 4; ++i)
        v |= static_cast<std::uint32_t>(static_cast<std::uint8_t>(p[i])) << (8 * i);
    return static_cast<std::int32_t>(v);
}

} // namespace

QByteArray RegulyNaBajty(const std::vector<TRegulaWyroznienia> &reguly)
{
    QByteArray out;
    out.reserve(int(reguly.size()) * kRekordWyroznienia);
    for (const TRegulaWyroznienia &r : reguly) {
        QByteArray rek(kRekordWyroznienia, '\0');
        // The cut comes after the conversion to Cp1250, where a character takes one byte, so the
        // limit counts stored bytes and the length always fits the single byte in front of the
        // text.
        const QByteArray t = velmo::toCp1250(r.Tekst).left(kDlugoscReguly);
        rek[0] = static_cast<char>(t.size());
        rek.replace(1, t.size(), t);
        le32(rek, 104, static_cast<std::int32_t>(r.Kolor));
        out += rek;
    }
    return out;
}

std::vector<TRegulaWyroznienia> RegulyZBajtow(const QByteArray &bajty)
{
    std::vector<TRegulaWyroznienia> out;
    for (int at = 0; at + kRekordWyroznienia <= bajty.size(); at += kRekordWyroznienia) {
        const char *p = bajty.constData() + at;
        // The stored length is capped, so a byte of 200 in a damaged file reads 100 characters and
        // does not run into the colour at offset 104.
        const int n = std::min<int>(static_cast<std::uint8_t>(p[0]), kDlugoscReguly);
        TRegulaWyroznienia r;
        r.Tekst = velmo::fromCp1250(QByteArray(p + 1, n));
        r.Kolor = static_cast<TColor>(le32(p + 104));
        out.push_back(std::move(r));
    }
    return out;
}

QString PlikWyroznien()
{
    return velmo::programPath(QStringLiteral("MXWyrWeKol.bin"));
}

QString FolderSzablonow()
{
    return velmo::programPath(QStringLiteral("SzablonyWyrWeKol/"));
}

QString PlikSzablonu(const QString &nazwa)
{
    return FolderSzablonow() + nazwa + QStringLiteral(".bin");
}

bool ZapiszWyroznienia(const QString &plik, const std::vector<TRegulaWyroznienia> &reguly)
{
    const QString p = plik.isEmpty() ? PlikWyroznien() : plik;
    return Robocze::ZapiszPlikCaly(p, RegulyNaBajty(reguly));
}

void WczytajWyroznienia(const QString &plik, std::vector<TRegulaWyroznienia> &reguly)
{
    // Emptied before the file is opened, so a missing or unreadable file leaves no rules instead
    // of the previous ones.
    reguly.clear();
    QFile f(plik.isEmpty() ? PlikWyroznien() : plik);
    if (!f.open(QIODevice::ReadOnly))
        return;
    reguly = RegulyZBajtow(f.readAll());
}

void ListaSzablonow(QStringList &lista)
{
    const QDir d(FolderSzablonow());
    // Sorted by name; the 4 characters cut off are the .bin that the filter matched.
    for (const QFileInfo &fi : d.entryInfoList({QStringLiteral("*.bin")}, QDir::Files, QDir::Name))
        lista.append(fi.fileName().left(fi.fileName().size() - 4));
}

QString TekstPrzekroczeniaPredkosci(std::int32_t maxv)
{
    return maxv > 0 ? QStringLiteral("Przekroczenie prędkości (%1km/h)").arg(maxv)
                    : QStringLiteral("Przekroczenie prędkości");
}

QString TekstPrzekroczeniaRPM(std::int32_t maxrpm)
{
    return maxrpm > 0 ? QStringLiteral("Przekroczenie RPM (%1)").arg(maxrpm)
                      : QStringLiteral("Przekroczenie RPM");
}

} // namespace MXGlowneMapa
