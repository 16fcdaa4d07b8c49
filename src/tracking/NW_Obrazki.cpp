/*
 * Turns packed icon data into pictures and texts for the tracking page and registers the pictures
 * with the web layer. A vehicle's two words become a text in TekstIkony, which IkonaPojazdu also
 * uses to register the symbol. Input icons go from the raw block through IkonyWejsc to
 * IkonyPopupu, which names each picture by its content. The tachograph symbols are painted by
 * ObrazekTacho and registered under fixed names. The code here keeps no record of what it has
 * registered and asks velmo::web instead.
 */
#include "tracking/NW_Obrazki.h"

#include "core/Cp1250.h"
#include "core/PoleLE.h"
#include "core/RoboczeBitmapy.h"
#include "core/RoboczeUrzadzenia.h"
#include "maps/IkonaPojazduStrony.h"
#include "maps/ZasobyStron.h"
#include "platform/ProgramFolder.h"

#include <QBuffer>
#include <QCryptographicHash>
#include <QFileInfo>
#include <QPainter>
#include <QPainterPath>

#include <vector>

namespace velmo::sledzenie::nw {

namespace {

// The page wants 0xRRGGBB; the program keeps colours with red in the low byte.
std::uint32_t zamienRB(std::uint32_t c)
{
    // Green stays in place and the top byte is dropped: 0x00112233 becomes 0x00332211.
    return ((c & 0xFFu) << 16) | (c & 0xFF00u) | ((c >> 16) & 0xFFu);
}

QByteArray zapisz(const QImage &obraz, const char *format)
{
    QByteArray bajty;
    QBuffer b(&bajty);
    b.open(QIODevice::WriteOnly);
    // An empty array stands for a failed save; NazwaPlikuIkony turns it into an empty name.
    if (!obraz.save(&b, format))
        return {};
    return bajty;
}

} // namespace

QString NazwaPlikuIkony(const QImage &ikona)
{
    if (ikona.isNull())
        return {};
    // The hash covers the encoded file, not the bare pixels, so another format here would change
    // the names.
    const QByteArray bmp = zapisz(ikona, "BMP");
    if (bmp.isEmpty())
        return {};
    return QString::fromLatin1(QCryptographicHash::hash(bmp, QCryptographicHash::Md5).toHex().toUpper());
}

QString TekstIkony(std::int32_t slowo1, std::int32_t slowo2, const QString &nazwaIkony)
{
    std::uint32_t odcien = 0, kolor = 0;
    std::int32_t numer = -1;
    Robocze::IkonaPojazduDekoduj(slowo1, slowo2, odcien, kolor, numer);
    // Both colours are written as decimal numbers: pure red, held as 0x0000FF, is swapped to
    // 0xFF0000 and appears as 16711680.
    return QStringLiteral("src=gfx/pojazdy/%1.png&fcolor=%2&bcolor=%3")
        .arg(nazwaIkony)
        .arg(zamienRB(kolor))
        .arg(zamienRB(odcien));
}

QString IkonaPojazdu(std::int32_t slowo1, std::int32_t slowo2, const QString &nazwaIkony)
{
    const QString tekst = TekstIkony(slowo1, slowo2, nazwaIkony);
    return velmo::web::RejestrujIkonePojazdu(tekst, slowo1, slowo2) ? tekst : QString();
}

std::vector<TIkonaWejscia> IkonyWejsc(const TBlokStanow &blok)
{
    std::vector<TIkonaWejscia> wynik;
    for (std::size_t i = 0; i < 16; ++i) {
        // Each entry takes 36 bytes: source at 0, little-endian number at 8, text length at 12,
        // text from 13. Entry 2 thus starts at byte 72. Capping the length at 20 ends the text by
        // offset 33, inside its own entry, even if the length byte says 200.
        const std::uint8_t *e = blok.data() + 36 * i;
        if (e[0] == 0)
            break;
        TIkonaWejscia ik;
        ik.Zrodlo = e[0];
        ik.Numer = velmo::le::czytaj<std::int32_t>(e + 8);
        // a short string: its length byte, then at most 20 characters
        const int n = std::min<int>(e[12], 20);
        ik.Opis = fromCp1250(QByteArray(reinterpret_cast<const char *>(e + 13), n));
        wynik.push_back(std::move(ik));
    }
    return wynik;
}

std::vector<TObrazekPopupu>
IkonyPopupu(const TBlokStanow &blok, const std::function<QImage(int, std::int32_t)> &obrazek)
{
    std::vector<TObrazekPopupu> wynik;
    for (const TIkonaWejscia &ik : IkonyWejsc(blok)) {
        // Skipped entries leave no gap, so a position in the result need not match the position in
        // the block.
        if (ik.Zrodlo == 10)
            continue;
        TObrazekPopupu o;
        o.Opis = ik.Opis;
        // The callback may be unset; the null picture then gives an empty name and the address
        // stays empty.
        const QImage im = obrazek ? obrazek(ik.Zrodlo, ik.Numer) : QImage();
        const QString md5 = NazwaPlikuIkony(im);
        if (!md5.isEmpty()) {
            const QString nazwa = QStringLiteral("wejscia/") + md5 + QStringLiteral(".bmp");
            // The name is derived from the bytes, so a name already registered stands for the same
            // picture, and it need not be encoded and registered again.
            if (velmo::web::ObrazZarejestrowany(nazwa)
                || velmo::web::RejestrujObraz(nazwa, zapisz(im, "BMP"), "image/bmp"))
                o.Zrodlo = QLatin1String(velmo::web::kSchemat) + QStringLiteral("://gfx/") + nazwa;
        }
        wynik.push_back(std::move(o));
    }
    return wynik;
}

QImage ObrazekTacho(int rodzaj, bool czerwony)
{
    // 16 x 16 symbols in the usual tachograph forms: a steering wheel, crossed hammers, a bed and a
    // box with a cross; dark grey, red for a vehicle standing with ignition off
    QImage im(16, 16, QImage::Format_ARGB32);
    // A new QImage has undefined pixels, so it must be cleared before painting.
    im.fill(Qt::transparent);
    QPainter p(&im);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor kolor = czerwony ? QColor(200, 30, 30) : QColor(50, 50, 50);
    p.setPen(QPen(kolor, 1.6));
    p.setBrush(Qt::NoBrush);
    switch (rodzaj) {
    case 0: // driving
        p.drawEllipse(QRectF(1.5, 1.5, 13, 13));
        p.drawEllipse(QRectF(6.5, 6.5, 3, 3));
        p.drawLine(QPointF(2, 8), QPointF(6.5, 8));
        p.drawLine(QPointF(9.5, 8), QPointF(14, 8));
        p.drawLine(QPointF(8, 9.5), QPointF(8, 14));
        break;
    case 1: // work
        p.drawLine(QPointF(3, 13), QPointF(12, 4));
        p.drawLine(QPointF(13, 13), QPointF(4, 4));
        // The brush is set only after the handles, so that the hammer heads come out filled.
        p.setBrush(kolor);
        p.drawRect(QRectF(9.5, 1.5, 5, 3));
        p.drawRect(QRectF(1.5, 1.5, 5, 3));
        break;
    case 2: // rest
        p.drawLine(QPointF(1.5, 5), QPointF(1.5, 14));
        p.drawLine(QPointF(1.5, 11), QPointF(14.5, 11));
        p.drawLine(QPointF(14.5, 8), QPointF(14.5, 14));
        p.setBrush(kolor);
        p.drawEllipse(QRectF(3, 6.5, 3, 3));
        p.drawRect(QRectF(7, 7.5, 7, 2.5));
        break;
    // Any kind other than 0, 1 or 2 also ends here.
    default: // availability
        p.drawRect(QRectF(1.5, 1.5, 13, 13));
        p.drawLine(QPointF(1.5, 1.5), QPointF(14.5, 14.5));
        break;
    }
    return im;
}

void ZarejestrujObrazkiTacho()
{
    // The order must match the kinds of ObrazekTacho, because the index is passed to it as the
    // kind: index 2 in red gives "tachoodpoczynek16_red.png".
    static const char *const nazwy[4] = {"tachojazda16", "tachopraca16", "tachoodpoczynek16",
                                         "tachodyspoz16"};
    for (int i = 0; i < 4; ++i)
        for (bool czerwony : {false, true}) {
            const QString nazwa = QLatin1String(nazwy[i])
                                  + (czerwony ? QStringLiteral("_red") : QString())
                                  + QStringLiteral(".png");
            // a picture of the user's own in gfx/ wins: the scheme falls back to the file
            if (QFileInfo::exists(velmo::programPath(QStringLiteral("gfx/")) + nazwa)
                || velmo::web::ObrazZarejestrowany(nazwa))
                continue;
            velmo::web::RejestrujObraz(nazwa, zapisz(ObrazekTacho(i, czerwony), "PNG"),
                                       "image/png");
        }
}

} // namespace velmo::sledzenie::nw
