#pragma once
// What "SENT integracja" and its dialog "Dane integrowanego pojazdu" read, order, check and send:
// the SENT settings the fleet server keeps per vehicle (SENT_PobierzDane / SENT_ZapiszDane).

#include "core/DateTime.h"
#include "server/ZrodloPojazdow.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <vector>

struct TRekPojazdSENT
{
    std::int32_t Id = 0, SN = 0;
    QString Nazwa, Rejestracja;    // up to 40 characters each
    std::int32_t IdTechniczny = 0; // the serial number
    QString IdBiznesowy;           // IDBIZ, up to 15
    QString Mail;                  // MAIL, up to 64
    QString Powiadomienia;         // POWIAD, up to 255: each address followed by ";"
    TDateTime Od = 0, Do = 0;      // DOD, DDO; 0 = not set
};

class TSENT_PanelDefLogika
{
public:
    static constexpr int kKolumny = 6;
    static constexpr int kNajdluzszyOkresDni = 31;

    struct TUslugi
    {
        std::function<int(const QList<QByteArray> &, QList<QByteArray> &)> wyslij; // 0 done
        std::function<std::vector<velmo::TDanePojazdu>()> pojazdy; // the vehicle base
        std::function<TDateTime()> teraz;
        // the server (NWPomocniczeSrv::WyslijRozkaz), the vehicle source and the clock
        static TUslugi Programu();
    };
    TUslugi Uslugi = TUslugi::Programu();

    std::vector<TRekPojazdSENT> Lista;
    int KolumnaSortu = 0;

    // One entry per vehicle of the base, then the server's data; a failed request empties the
    // list. Sorted by column 0 afterwards.
    void Wczytaj();
    // Ascending by the column's key, ties by name.
    void Sortuj(int kolumna);
    static QString TekstKomorki(const TRekPojazdSENT &p, int kolumna);
    // The first row whose text in the sort column holds the text (compared in upper case); -1.
    int Wyszukaj(const QString &tekst) const;

    enum class KolorTekstu { Czarny, Zielony, Szary };
    // black without dates; green after the start and before the end day's 23:59:59; grey
    // otherwise
    static KolorTekstu Kolor(const TRekPojazdSENT &p, TDateTime teraz);

    // the distinct non-empty e-mails and notification addresses of all entries, sorted
    QStringList Maile() const;
    QStringList AdresyPowiadomien() const;
    static QStringList RozdzielAdresy(const QString &powiadomienia);
    static QString PolaczAdresy(const QStringList &adresy);

    // The checks of "OK" in their order: the message, or empty when the values pass. Dates of
    // empty controls are -1.
    static QString SprawdzDialog(TDateTime od, TDateTime do_, const QString &mail);
    // The dialog's values for entry `indeks`: nothing sent when they equal the entry's; otherwise
    // SENT_ZapiszDane and, on success, the entry takes them (a failure shows "Błąd zapisu: " and
    // the number). True when something was sent and stored.
    bool Zapisz(int indeks, const TRekPojazdSENT &nowe);
    // the request lines of a save
    static QList<QByteArray> LinieZapisu(const TRekPojazdSENT &p);
};
