/*
 * Converts the dispenser report's options to and from their 68-byte record and derives weekday
 * colours and price texts from them. UstawBajty checks the length before it touches a field, and
 * Wczytaj resets the whole record to defaults when that check or the read fails. Zapisz writes
 * what Bajty lays out.
 */
#include "costs/RaportDystrybutorowOpcje.h"

#include "core/Cp1250.h"
#include "core/DateTime.h"
#include "core/RoboczeLiczby.h"
#include "platform/ProgramFolder.h"
#include "reporting/output/RecordFiles.h"

#include <QtEndian>

#include <cmath>

QString TRekEVRpDystOpcje::Plik()
{
    return velmo::programPath(QString::fromLatin1(kNazwaPliku));
}

QByteArray TRekEVRpDystOpcje::Bajty() const
{
    // Zero fill fixes the padding bytes, so equal options give identical bytes.
    QByteArray b(kRozmiar, '\0');
    char *d = b.data();
    for (std::size_t i = 0; i < 7; ++i) {
        d[8 * i] = WyrDni[i] ? 1 : 0;
        qToLittleEndian<std::int32_t>(KoloryDni[i], d + 8 * i + 4);
    }
    qToLittleEndian<std::int32_t>(Cena, d + 56);
    qToLittleEndian<std::int32_t>(Zarezerwowane, d + 60);
    d[64] = LKMSystem ? 1 : 0;
    return b;
}

bool TRekEVRpDystOpcje::UstawBajty(const QByteArray &b)
{
    if (b.size() < kRozmiar)
        return false;
    const char *d = b.constData();
    for (std::size_t i = 0; i < 7; ++i) {
        WyrDni[i] = d[8 * i] != 0;
        KoloryDni[i] = qFromLittleEndian<std::int32_t>(d + 8 * i + 4);
    }
    Cena = qFromLittleEndian<std::int32_t>(d + 56);
    Zarezerwowane = qFromLittleEndian<std::int32_t>(d + 60);
    LKMSystem = d[64] != 0;
    return true;
}

bool TRekEVRpDystOpcje::Wczytaj()
{
    QByteArray b;
    if (velmo::readRecordFile(Plik(), kRozmiar, b) && UstawBajty(b))
        return true;
    *this = TRekEVRpDystOpcje{};
    return false;
}

bool TRekEVRpDystOpcje::Zapisz(QString *blad) const
{
    return velmo::writeRecordFile(Plik(), Bajty(), blad);
}

int TRekEVRpDystOpcje::DzienTygodnia(double czas)
{
    // day 0 (1899-12-30) was a Saturday
    const auto dzien = std::int64_t(std::floor(czas));
    // Day 2, a Monday, gives 7 % 7 = 0. The second step keeps days before day 0 in range: day -6
    // gives -1, then 6.
    return int(((dzien + 5) % 7 + 7) % 7);
}

velmo::TColor TRekEVRpDystOpcje::KolorDnia(double czas) const
{
    const auto d = std::size_t(DzienTygodnia(czas));
    return WyrDni[d] ? KoloryDni[d] : velmo::TColor(-1);
}

QString TRekEVRpDystOpcje::TekstCeny(std::int32_t cena)
{
    return QString::fromLatin1(Robocze::SetneNaTekst(cena));
}

std::int32_t TRekEVRpDystOpcje::CenaZTekstu(const QString &tekst)
{
    // Rounding absorbs a binary error in the product, so "5.87" gives 587.
    return velmo::roundHalfEvenToInt(
            Robocze::TekstNaLiczbeDef(velmo::toCp1250(tekst.trimmed()), 0) * 100);
}
