#pragma once
// The files a driver sent from the cab with an order: fetched from the vehicle's file area of the
// server on demand, opened from a temporary copy in the program folder or saved where the user
// chooses. The window (planning/ui/NW_ZleceniaZalaczniki.h) holds the list and the buttons.

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

class TOXMLDataBin;

namespace NW_ZleceniaZalaczniki {

// The extension of a name the cab sent, with its dot: only the letters and digits after the last
// dot are kept, so that a name made up on the way cannot lead the temporary copy out of the
// program folder. Empty when nothing is left.
QString Rozszerzenie(const QString &nazwa);
// The temporary copy for opening: "temp" + the extension in the program folder.
QString PlikTymczasowy(const QString &nazwa);
// The save dialog's filter for an extension with its dot (".pdf": "Pliki pdf (*.pdf)").
QString FiltrZapisu(const QString &rozszerzenie);

inline const QString kNieWybranoPliku = QStringLiteral("Niew wybrano pliku");

class TZalacznikiZlecenia
{
public:
    // BinTransPlikTemp of a file name, location and the bytes: the status (200 when fetched).
    using TPobieranie = std::function<int(const QByteArray &plik, int lokalizacja, QByteArray &)>;

    // With no fetch given, a transfer module of its own does the fetching.
    explicit TZalacznikiZlecenia(TPobieranie pobieranie = {});
    ~TZalacznikiZlecenia();

    std::int32_t VehicleSn = 0;

    // PobierzZalacznik: "SN\name" from location 1 under the wait cursor; nothing when the
    // answer is not 200.
    std::optional<QByteArray> PobierzZalacznik(const QString &nazwa);
    // The double click: fetched, written as the temporary copy (over an older one) and opened in
    // its default program. False when it could not be fetched (nothing is said) or written (the
    // user is told).
    bool Otworz(const QString &nazwa);
    // "Zapisz" of one entry: fetched, then the save dialog with the entry's extension, and the
    // bytes written under the chosen name. False when not fetched, cancelled or not written.
    bool Zapisz(const QString &nazwa);

private:
    TPobieranie m_pobieranie;
    std::unique_ptr<TOXMLDataBin> m_bin;
};

} // namespace NW_ZleceniaZalaczniki
