#pragma once

#include "core/DateTime.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

// One document a vehicle's terminal sent, as the document manager lists it.
struct TRekDokumentRQ1
{
    static constexpr int kPojemnosc = 64; // of both texts, in characters
    std::int32_t SN = 0;
    TDateTime Czas = 0;       // the document's time as the server lists it
    bool Przeczytany = false; // saved or opened from this workstation
    QString NazwaPojazdu;     // "Brak:" and the number for a vehicle outside the base
    QString Plik;             // the file name on the server
};

// What the document manager keeps and does apart from its window: the vehicle box's entries, the
// documents of the chosen vehicle (or of all), the read marks of "QLDTDokumentyRead.txt", and the
// two ways of fetching a document ("Zapisz jako" and opening a picture). Runs on the GUI thread;
// the server requests wait in local event loops.
class TKomRQ1_Pliki
{
public:
    static constexpr int kLokalizacja = 1; // the server's store of documents from terminals

    struct TUslugi
    {
        // QLDTListaDokumentow for a serial number ("" for every vehicle), without a start date;
        // the server access's ListaDokumentowQLDT by default.
        std::function<int(QByteArrayView sn, QList<QByteArray> &linie)> listaDokumentow;
        // BinTransPlikTemp: TOXMLDataBin::PobierzPlik by default.
        std::function<int(const QByteArray &plik, int lokalizacja, QByteArray &dane)> pobierzPlik;
        // The vehicle's name for a serial number (the data cache's rule by default).
        std::function<QString(std::int32_t sn)> nazwaPojazdu;
        // The save dialog preset with a plain file name: the chosen path, empty when cancelled.
        // The user-interface service's save dialog by default.
        std::function<QString(const QString &nazwa)> wybierzPlikZapisu;
        QString folderTabel;    // the table folder when empty
        QString folderProgramu; // the program folder when empty
    };

    explicit TKomRQ1_Pliki(TUslugi uslugi = {});

    // --- the vehicle box ---
    // "Wszystkie", then every vehicle of the vehicle base by name (byte-wise in the code page),
    // with the serial numbers in the same order (0 for "Wszystkie").
    void WypelnijPojazdy();
    QStringList NazwyPojazdow;
    std::vector<std::int32_t> SNPojazdow;
    // The box's entry for a serial number: 0 ("Wszystkie") for 0 or less and for an unknown one.
    int IndeksPojazdu(std::int32_t sn) const;
    std::int32_t SNWybrany = 0; // set by the caller before showing
    int Wybrany = 0;            // the box's entry

    // --- the list ---
    // The documents of the chosen vehicle: fetched, read marks applied, sorted. A status other
    // than 200 shows "Wystąpił błąd: " and the status and leaves the list empty (false).
    bool Odswiez();
    // A "DOK" value "SN;yymmddhhnnss;name": false for a value without two ";" or with SN 0.
    static bool RozbierzDokument(QByteArrayView wartosc, TRekDokumentRQ1 &out);
    // Marks as read the first document of each mark's SN, time and name; with a chosen vehicle
    // only that vehicle's marks count.
    void ZastosujPrzeczytane(std::int32_t snPojazdu);
    // Unread first, then by vehicle name (byte-wise), then newest first; stable.
    static void Sortuj(std::vector<std::unique_ptr<TRekDokumentRQ1>> &lista);
    std::vector<std::unique_ptr<TRekDokumentRQ1>> Dokumenty;

    // --- the read marks ---
    QString PlikPrzeczytanych() const; // "QLDTDokumentyRead.txt" in the table folder
    // Appends the document's mark line (cp1250, CR LF); false when it could not be written.
    bool ZapiszPrzeczytany(const TRekDokumentRQ1 &d) const;

    // --- fetching ---
    // The save dialog's preset: the name's last part after "/", "\" or a drive; empty when
    // nothing plain is left (".", "..", nothing).
    static QString NazwaDoZapisu(const QString &plik);
    // Whether a double click opens the document: "JPG" at the end in any letter case.
    static bool CzyObraz(const QString &plik);
    // "Zapisz jako" on document i: the dialog, the fetch, the bytes into the chosen file, the read
    // mark. True when the file was written.
    bool ZapiszJako(int i);
    // The double click on document i: a picture is fetched into "temp.jpg" in the program folder
    // and opened; false for other documents and on a failure.
    bool Otworz(int i);

    // The grid is to be drawn again (a document became read).
    std::function<void()> Odrysuj;

    // A request waits for the server: the window keeps handling events meanwhile, so a second
    // loading, saving or opening started then does nothing (the documents stay as they are).
    bool Zajety() const { return m_zajety; }

private:
    bool pobierz(const TRekDokumentRQ1 &d, QByteArray &dane);
    bool zapiszPlik(const QString &sciezka, const QByteArray &dane);
    void oznaczPrzeczytany(TRekDokumentRQ1 &d);

    TUslugi m_uslugi;
    bool m_zajety = false;
};
