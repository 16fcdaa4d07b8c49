/*
 * Keeps the icons and pictures the program draws: built-in ones painted in code, a cache of
 * numbered bitmaps backed by the server, and picture lists read from folders. Asking IconBase for
 * an unknown id creates a placeholder entry at once and calls the fetch hook; the real picture
 * comes in later through PodmienIkone, which swaps it in and writes the cache file. The list owns
 * the entries, while the grid holds bare pointers into it, so list, index and grid have to change
 * together. Wczytaj rebuilds all three from disk. TOListaIkon is separate and simpler: fixed slots
 * filled by file number, with a default picture for the gaps.
 */
#include "shell/Ikony.h"

#include "core/Numbers.h"
#include "platform/ProgramFolder.h"
#include "platform/ZapisPliku.h"
#include "server/DostepXML.h"

#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QImageReader>
#include <QPainter>
#include <QSaveFile>

#include <algorithm>
#include <limits>

TOListaIkon *ListaIkonPojazdow = nullptr;
TOListaIkon *ListaIkonWejsc = nullptr;
TOListaIkon *ListaIkonObszarow = nullptr;

namespace velmo {

namespace {

// The fill is needed because a QImage made from a size alone has undefined pixels. RGB888 has no
// alpha channel, so uncovered parts show this colour.
QImage blank(int w, int h, QColor colour = Qt::white)
{
    QImage img(w, h, QImage::Format_RGB888);
    img.fill(colour);
    return img;
}

// A picture file read as a 24-bit bitmap; a null image when it cannot be read. Pictures of
// absurd size are refused before they are decoded.
QImage readPicture(const QString &path, const char *format = nullptr)
{
    QImageReader reader(path, format);
    const QSize size = reader.size();
    // The size comes from the file header, so a huge picture costs no pixel memory. A format that
    // cannot tell its size ahead gives an invalid QSize; the limit is then skipped and read()
    // decides.
    if (size.isValid() && (size.width() > 4096 || size.height() > 4096))
        return {};
    QImage img = reader.read();
    if (img.isNull())
        return {};
    return img.convertToFormat(QImage::Format_RGB888);
}

} // namespace

QImage standardIconPicture()
{
    // a small grey lorry: the placeholder until the server's icon arrives
    QImage img = blank(IconBase::kRozmiar, IconBase::kRozmiar);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setPen(QColor(80, 80, 80));
    p.setBrush(QColor(170, 178, 190));
    p.drawRect(2, 6, 10, 8);
    p.setBrush(QColor(120, 140, 170));
    p.drawRect(12, 9, 5, 5);
    p.setBrush(QColor(40, 40, 40));
    p.drawEllipse(QPoint(5, 15), 2, 2);
    p.drawEllipse(QPoint(14, 15), 2, 2);
    return img;
}

QImage defaultAreaPicture()
{
    QImage img = blank(IconBase::kRozmiar, IconBase::kRozmiar);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setPen(QPen(QColor(199, 0, 66), 2));
    p.setBrush(QColor(255, 210, 220));
    const QPoint pts[] = {{3, 5}, {15, 2}, {17, 14}, {8, 17}, {2, 12}};
    p.drawPolygon(pts, 5);
    return img;
}

QImage heavyVehiclePicture()
{
    QImage img = blank(IconBase::kRozmiar, IconBase::kRozmiar);
    QPainter p(&img);
    p.setPen(QColor(30, 50, 90));
    p.setBrush(QColor(70, 110, 180));
    p.drawRect(1, 4, 12, 10);
    p.setBrush(QColor(200, 60, 60));
    p.drawRect(13, 7, 5, 7);
    p.setBrush(QColor(30, 30, 30));
    p.drawEllipse(QPoint(4, 16), 2, 2);
    p.drawEllipse(QPoint(10, 16), 2, 2);
    p.drawEllipse(QPoint(15, 16), 2, 2);
    return img;
}

// Larger than an icon: 30 x 30, with the disc inset by 2 pixels so that the 2 pixel pen, centred
// on the outline, is not cut off at the picture's edge.
QImage vehicleShadowPicture()
{
    // a light disc with a dark rim: the disc takes the vehicle's shade, the rim darkens the map
    QImage img = blank(30, 30);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setPen(QPen(QColor(8, 8, 8), 2));
    p.setBrush(QColor(236, 236, 236));
    p.drawEllipse(QRect(2, 2, 26, 26));
    return img;
}

QImage whitePicture()
{
    return blank(IconBase::kRozmiar, IconBase::kRozmiar);
}

QImage toIconSize(const QImage &picture, int width, int height)
{
    QImage out = blank(width, height);
    if (picture.isNull())
        return out;
    QPainter p(&out);
    // Painting at (0, 0) without a target size keeps the scale, and the painter clips what sticks
    // out. A 24 x 16 picture set to 20 x 20 loses its 4 right columns and gets 4 white rows at the
    // bottom.
    p.drawImage(QPoint(0, 0), picture.convertToFormat(QImage::Format_RGB888));
    return out;
}

// --- the icon base -------------------------------------------------------------------------------

IconBase::IconBase() = default;

QString IconBase::Plik(std::int32_t id) const
{
    return programPath(QStringLiteral("CacheI/%1.bmp").arg(id));
}

// Cells count from 1 and the array from 0, hence the - 1. The grid stores the entry's address, so
// the entry must stay where it is for as long as the cell points to it. An older cell of the entry
// is not cleared, so call this only for entries that have none.
void IconBase::umiesc(TRekIkona &e, QPoint cell)
{
    e.Kolumna = cell.x();
    e.Wiersz = cell.y();
    m_siatka[static_cast<size_t>(cell.y() - 1)][static_cast<size_t>(cell.x() - 1)] = &e;
}

void IconBase::Wczytaj()
{
    m_licznikZmian = 0;
    // The grid is emptied before the list frees its entries, so no cell is left pointing at a
    // freed one.
    for (auto &row : m_siatka)
        row.fill(nullptr);
    m_lista.oproznij();
    QDir dir(programPath(QStringLiteral("CacheI")));
    // Names sort as text, so "10.bmp" comes before "2.bmp" and gets the earlier cell.
    const QStringList files = dir.entryList({QStringLiteral("*.bmp")}, QDir::Files, QDir::Name);
    for (const QString &name : files) {
        // Cuts off ".bmp" and reads the rest: "123.bmp" gives 123. A name that is no number
        // becomes 0 and is skipped together with zero and negative ids.
        const std::int32_t id = parseInt32(QStringView(name).left(name.size() - 4)).value_or(0);
        if (id <= 0)
            continue;
        // a cached file that cannot be read counts as missing: the icon is fetched again
        QImage img = readPicture(dir.filePath(name), "BMP");
        if (img.isNull())
            continue;
        m_lista.utworz(TRekIkona{id, std::move(img), 0, 0});
    }
    m_lista.buduj();
    for (int i = 0; i < m_lista.liczba(); ++i) {
        const std::optional<QPoint> cell = PierwszaWolnaKomorka();
        if (!cell)
            break;
        // Placing waits until all entries exist, because the grid takes their addresses. Once the
        // grid is full the loop ends, and the remaining entries keep column 0, which marks them as
        // having no cell.
        umiesc(*m_lista[i], *cell);
    }
}

// Searches the index rather than the list itself, which is why the methods that add entries call
// buduj() before the next lookup.
TRekIkona *IconBase::znajdz(std::int32_t id)
{
    return Robocze::IndeksSzukaj(m_lista.indeks(), id);
}

const TRekIkona *IconBase::Znajdz(std::int32_t id) const
{
    return Robocze::IndeksSzukaj(m_lista.indeks(), id);
}

QImage IconBase::Ikona(std::int32_t id)
{
    if (id == -10)
        return defaultAreaPicture();
    if (TRekIkona *e = znajdz(id))
        return e->Obraz;
    // The entry is created and indexed before the fetch is asked for, so further calls for this id
    // find it and do not ask again. This also means a failed fetch is not repeated from here: the
    // placeholder stays until PodmienIkone or Wczytaj replaces it.
    TRekIkona *e = m_lista.utworz(
            TRekIkona{id, standardIconPicture().copy(0, 0, kRozmiar - 1, kRozmiar), 0, 0});
    m_lista.buduj();
    if (pobierz)
        pobierz(id);
    // Read after the hook has run: if the hook answers at once through PodmienIkone, the caller
    // already gets the real picture.
    return e->Obraz;
}

// Shared by the cache and the export to a chosen file. QSaveFile writes to a temporary file and
// replaces the target only on commit, so a failed open or encoding leaves an existing picture as
// it was.
bool IconBase::zapiszPlik(const QImage &obraz, const QString &plik) const
{
    QDir().mkpath(QFileInfo(plik).absolutePath());
    QSaveFile f(plik);
    if (!f.open(QIODevice::WriteOnly) || !obraz.save(&f, "BMP"))
        return false;
    return velmo::zatwierdzPlik(f);
}

bool IconBase::PodmienIkone(std::int32_t id, const QImage &obraz)
{
    TRekIkona *e = znajdz(id);
    if (!e)
        return false;
    QImage img = obraz.convertToFormat(QImage::Format_RGB888);
    // Only the width is forced to 20; the height stays as delivered. A 16 x 24 picture becomes 20
    // x 24 with 4 white columns on the right, and a null picture, with height 0, becomes a white
    // 20 x 20 one.
    e->Obraz = toIconSize(img, kRozmiar, img.height() > 0 ? img.height() : kRozmiar);
    const bool saved = zapiszPlik(e->Obraz, Plik(id));
    // Rises even when saving failed, since the picture in memory has changed. DodajPliki and
    // ZmienIkone do not touch this counter.
    ++m_licznikZmian;
    // Column 0 means the entry was made by Ikona or found the grid full when loading. If there is
    // still no free cell it stays without one, and its picture is usable all the same.
    if (e->Kolumna == 0) {
        if (const std::optional<QPoint> cell = PierwszaWolnaKomorka())
            umiesc(*e, *cell);
    }
    return saved;
}

std::int32_t IconBase::NajwiekszeId() const
{
    std::int32_t best = 0;
    for (const auto &e : m_lista.lista())
        best = std::max(best, e->Id);
    return best;
}

std::optional<QPoint> IconBase::PierwszaWolnaKomorka() const
{
    for (int r = 1; r <= kWiersze; ++r) {
        for (int c = 1; c <= kKolumny; ++c) {
            if (!m_siatka[static_cast<size_t>(r - 1)][static_cast<size_t>(c - 1)])
                return QPoint(c, r);
        }
    }
    return std::nullopt;
}

// Null means either an empty cell or a position outside the grid; callers cannot tell the two
// apart.
const TRekIkona *IconBase::WKomorce(int kolumna, int wiersz) const
{
    if (kolumna < 1 || kolumna > kKolumny || wiersz < 1 || wiersz > kWiersze)
        return nullptr;
    return m_siatka[static_cast<size_t>(wiersz - 1)][static_cast<size_t>(kolumna - 1)];
}

IconBase::WynikDodania IconBase::DodajPliki(const QStringList &pliki)
{
    WynikDodania w;
    for (const QString &plik : pliki) {
        // The cell is looked up before the file is read or saved, so a full grid leaves no stray
        // cache file behind. The cell is not taken until umiesc, so a file that fails below leaves
        // it for the next one.
        const std::optional<QPoint> cell = PierwszaWolnaKomorka();
        if (!cell) {
            w.brakMiejsca = true;
            continue;
        }
        QImage img = readPicture(plik);
        if (img.isNull()) {
            w.bledy.append(plik);
            continue;
        }
        if (img.width() != kRozmiar || img.height() != kRozmiar) {
            img = toIconSize(img, kRozmiar, kRozmiar);
            w.dopasowano = true;
        }
        const std::int32_t largest = NajwiekszeId();
        // User ids start at 50000, above smaller ids already held: a largest id of 120 gives
        // 50000, and 50003 gives 50004. The comparison with the int32 maximum keeps largest + 1
        // from overflowing.
        const std::int32_t id
                = largest >= kPierwszeIdUzytkownika - 1
                                  && largest < std::numeric_limits<std::int32_t>::max()
                          ? largest + 1
                          : kPierwszeIdUzytkownika;
        // Saved first, entered second: a picture that cannot be written gets no entry and is
        // reported in bledy.
        if (!zapiszPlik(img, Plik(id))) {
            w.bledy.append(plik);
            continue;
        }
        TRekIkona *e = m_lista.utworz(TRekIkona{id, std::move(img), 0, 0});
        umiesc(*e, *cell);
        // The new id has to be in the index before anyone looks it up. NajwiekszeId scans the list
        // itself, so the next file of the batch gets the next number.
        m_lista.buduj();
        w.dodane.push_back(id);
    }
    return w;
}

bool IconBase::ZmienIkone(std::int32_t id, const QString &plik, bool &dopasowano)
{
    dopasowano = false;
    TRekIkona *e = znajdz(id);
    if (!e)
        return false;
    QImage img = readPicture(plik);
    if (img.isNull())
        return false;
    if (img.width() != kRozmiar || img.height() != kRozmiar) {
        img = toIconSize(img, kRozmiar, kRozmiar);
        dopasowano = true;
    }
    // The picture in memory changes before the save, so a result of false can also mean that the
    // new picture is shown but not stored. After an unreadable file the old picture stays. Id and
    // cell are kept in either case.
    e->Obraz = img;
    return zapiszPlik(e->Obraz, Plik(id));
}

// The content is written as BMP whatever extension the chosen file name has.
bool IconBase::ZapiszIkone(std::int32_t id, const QString &plik) const
{
    const TRekIkona *e = Znajdz(id);
    return e && zapiszPlik(e->Obraz, plik);
}

std::optional<QImage> fetchIconFromServer(std::int32_t id)
{
    if (!ODostepXML)
        return std::nullopt;
    TRozkazXML rq = ODostepXML->NowyRozkaz("Bitmap");
    rq.dodaj("NUMER", qint64(id));
    QByteArray answer;
    if (ODostepXML->WyslijRozkaz(rq, &answer) != StatusXML::OK)
        return std::nullopt;
    // an icon is a few hundred bytes: anything large is no icon
    if (answer.isEmpty() || answer.size() > 1024 * 1024)
        return std::nullopt;
    // QBuffer reads straight from `answer`, so the byte array must outlive the buffer and the
    // reader.
    QBuffer buffer(&answer);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, "BMP");
    const QSize size = reader.size();
    // Checked on the header before decoding. Stricter than readPicture: a picture whose size
    // cannot be told is refused as well.
    if (!size.isValid() || size.width() > 256 || size.height() > 256)
        return std::nullopt;
    QImage img = reader.read();
    if (img.isNull())
        return std::nullopt;
    return img.convertToFormat(QImage::Format_RGB888);
}

} // namespace velmo

// --- the icon lists ------------------------------------------------------------------------------

TOListaIkon::TOListaIkon(QObject *parent)
    : QObject(parent)
    , m_obrazy(kLiczba)
    , m_nazwy(kLiczba)
{}

TOListaIkon::~TOListaIkon() = default;

void TOListaIkon::Wczytaj(const QString &katalog, bool jpeg)
{
    std::fill(m_obrazy.begin(), m_obrazy.end(), QImage());
    std::fill(m_nazwy.begin(), m_nazwy.end(), QString());
    QDir dir(katalog);
    const QStringList files = dir.entryList(
            {jpeg ? QStringLiteral("*.jpg") : QStringLiteral("*.bmp")}, QDir::Files, QDir::Name);
    for (const QString &name : files) {
        // "0007van.bmp" goes to slot 7 under the name "0007van". When two files share a number,
        // the one later in name order replaces the earlier. A prefix that is no number becomes -1
        // and fails the range test.
        const int n = velmo::parseInt32(QStringView(name).left(4)).value_or(-1);
        if (n < 0 || n >= kLiczba)
            continue;
        QImage img = velmo::readPicture(dir.filePath(name), jpeg ? "JPG" : "BMP");
        if (img.isNull())
            continue;
        m_obrazy[static_cast<size_t>(n)] = std::move(img);
        // Both possible extensions, ".jpg" and ".bmp", are four characters long.
        m_nazwy[static_cast<size_t>(n)] = name.left(name.size() - 4);
    }
}

// The range test comes first because the slot is indexed without a check; Ikona relies on this
// order.
bool TOListaIkon::MaIkone(int numer) const
{
    return numer >= 0 && numer < kLiczba && !m_obrazy[static_cast<size_t>(numer)].isNull();
}

QImage TOListaIkon::Ikona(int numer) const
{
    return MaIkone(numer) ? m_obrazy[static_cast<size_t>(numer)] : ObrazDomyslny;
}

QString TOListaIkon::NazwaIkony(int numer) const
{
    if (numer < 0 || numer >= kLiczba || m_nazwy[static_cast<size_t>(numer)].isEmpty())
        return QStringLiteral("0001truck");
    return m_nazwy[static_cast<size_t>(numer)];
}

// Width and height are taken separately: pictures of 40 x 10 and 20 x 30 give 40 x 30, a cell that
// fits both although neither has that size.
QSize TOListaIkon::NajwiekszyRozmiar() const
{
    int w = 0, h = 0;
    for (const QImage &img : m_obrazy) {
        if (img.isNull())
            continue;
        w = std::max(w, img.width());
        h = std::max(h, img.height());
    }
    return {w, h};
}

namespace velmo {

void createIconLists(QObject *owner)
{
    auto make = [owner](TOListaIkon *&global, const QString &folder, bool jpeg, QImage fallback) {
        global = new TOListaIkon(owner);
        global->ObrazDomyslny = std::move(fallback);
        global->Wczytaj(programPath(folder), jpeg);
        // The owner deletes the lists as its children; the global then returns to nullptr instead
        // of dangling. Capturing by reference works because `global` refers to one of the file's
        // global pointers, which outlive this call.
        QObject::connect(global, &QObject::destroyed, [&global] { global = nullptr; });
    };
    make(ListaIkonPojazdow, QStringLiteral("Ikony/Pojazdy/"), false, heavyVehiclePicture());
    make(ListaIkonWejsc, QStringLiteral("Ikony/Wejscia/"), false, whitePicture());
    make(ListaIkonObszarow, QStringLiteral("Ikony/Obszary/"), true, defaultAreaPicture());
}

std::vector<std::vector<int>> layoutIconPicker(const TOListaIkon &lista, int szerokoscSiatki)
{
    std::vector<std::vector<int>> rows;
    const QSize largest = lista.NajwiekszyRozmiar();
    // With no picture loaded the width is 0, and the division below must not be reached.
    if (largest.width() <= 0)
        return rows;
    // A grid 300 wide with pictures up to 32 wide gives (300 - 60) / 32 = 7 columns, so 10
    // pictures make rows of 7 and 3. A grid narrower than 60 gives zero or less and is raised to
    // 1.
    const int columns = std::clamp((szerokoscSiatki - 60) / largest.width(), 1, 120);
    for (int n = 0; n < TOListaIkon::kLiczba; ++n) {
        if (!lista.MaIkone(n))
            continue;
        if (rows.empty() || static_cast<int>(rows.back().size()) >= columns)
            rows.emplace_back();
        rows.back().push_back(n);
    }
    return rows;
}

} // namespace velmo
