#pragma once

// What "Edycja pojazdu" computes and sends, without its widgets: the controls' texts from the
// vehicle, the change test and the save into the in-memory vehicle, the descriptions table, the
// local settings table and the server; the rename, the three copies to other vehicles, the
// export and import of the descriptions and the reset of the two local vehicle tables.

#include "fleet/PolaInformacyjne.h"
#include "fleet/UstawieniaPojazduLogika.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <random>
#include <vector>

class TOBXML_OpisyPoj;
class TOCacheDanychB;
class TOWarstwaBaz;
struct TRekOpisyPoj;
struct TRekWBPojazd;

namespace velmo::flota {

// The texts of the editor's controls.
struct TPolaEdycjiPojazdu
{
    QString nazwa, telefon, norma, co2, identyfikator;
    std::array<QString, 4> kategorie;
    QString marka, kolor, rejestracja;
    std::int32_t alarmy = 0; // bit n-1: the box "n" of "Alarmy wejść: "
};

// The server commands the editor sends; each replaceable for tests.
struct TSerwerEdycjiPojazdu
{
    // ZapiszIkonePojazdu for one SN or a list joined by ","; the status.
    std::function<int(QByteArrayView sn, std::int32_t ikhi, std::int32_t iklo)> zapiszIkone;
    TUstawKSYS ustawKSYS;
    // A command's lines after the session line; 0 done.
    std::function<int(const QList<QByteArray> &linie)> wyslijRozkaz;
    // One slice of the descriptions sent; the status.
    std::function<int(TOBXML_OpisyPoj &tabela, const std::vector<TRekOpisyPoj *> &plaster)>
            wyslijOpisy;
    // The server's changes of the descriptions pulled in (no date window); the status.
    std::function<int(TOBXML_OpisyPoj &tabela)> pobierzOpisy;
};

inline constexpr int kPlasterOpisow = 51;
inline constexpr int kLiczbaAlarmowWejsc = 12;
inline constexpr int kGornaGranicaZnacznikaIkon = 100000;

class TEdycjaPojazduLogika
{
public:
    // `folder`: the local-tables folder of Pojazdy.xml (the program's when empty).
    explicit TEdycjaPojazduLogika(TOWarstwaBaz &baza, TOCacheDanychB *nazwy,
                                  QString folder = QString());

    std::int32_t SN = 0;
    TPolaEdycjiPojazdu Pola;
    TPolaInformacyjne PolaInfo{};
    bool PolaInfoZmienione = false;
    std::int32_t IkHi = 0, IkLo = 0;
    bool IkonaZmieniona = false;
    QString TelefonWczytany;

    TSerwerEdycjiPojazdu Serwer;
    // The descriptions table the editor writes: the program-wide one, taken at each use (a
    // background import may put a new one in place while the editor is closed).
    std::function<std::shared_ptr<TOBXML_OpisyPoj>()> opisy;
    // Sets the program's icon change stamp (random below 100000 from `Losowanie`).
    std::function<void(std::int32_t)> ustawZnacznikIkon;
    std::mt19937 Losowanie{std::random_device{}()};

    // The controls' texts from the vehicle of the SN; false (texts untouched) when unknown.
    bool Wczytaj();
    const TRekWBPojazd *Pojazd() const;

    struct TZmiany
    {
        bool zapisac = false; // something but the name changed
        bool norma = false;   // the norm or the CO2 text differs
    };
    TZmiany Zmiany() const;
    // "OK" and the first step of the copies and the export: true when anything was written.
    bool Zapisz();

    // "Zmień" after the PIN: the command's lines, then on 0 the saved vehicle list deleted and the
    // name set in the vehicle and the name cache. The command's result.
    static QList<QByteArray> LinieZmianyNazwy(std::int32_t sn, const QString &nazwa);
    int ZmienNazwe();

    // The SNs of the chosen vehicle ids (SN 0 or less skipped), and of those the ones that go to
    // the server (the editor's own left out).
    std::vector<std::int32_t> SNyWybranych(const std::vector<std::int32_t> &idPojazdow) const;
    std::vector<std::int32_t> SNyInnych(const std::vector<std::int32_t> &sny) const;
    static QByteArray ListaSN(const std::vector<std::int32_t> &sny);

    // "Przypisz innym" of the icon: the local records of every chosen SN rewritten, the other SNs
    // sent; the status, -1 when nothing was sent.
    int PrzypiszIkoneInnym(const std::vector<std::int32_t> &sny);
    // The same for the norm and CO2 (KSY12 with the other bytes 0); -1 when nothing was sent.
    int PrzypiszNormeInnym(const std::vector<std::int32_t> &sny);
    // The alarm word into the chosen vehicles and their local records; nothing to the server.
    void PrzypiszAlarmyInnym(const std::vector<std::int32_t> &sny);

    struct TWynikEksportu
    {
        int wyslane = 0, wszystkie = 0;
        std::vector<int> plastry; // the size of every slice sent, in order
    };
    // The descriptions in slices of 51; `krok` after every slice.
    TWynikEksportu EksportujOpisy(const std::function<void()> &krok = {});
    static QString TekstNiedoboru(const TWynikEksportu &w); // empty when all went
    // "Importuj opisy z serwera": the vehicles' identifiers from the pulled descriptions; this
    // vehicle's non-zero identifier (0 none).
    std::int32_t ImportujOpisy(bool usunLokalne);

    // "Pobierz oryginalne dane z serwera": the program-wide descriptions dropped, then the files
    // of both tables (.bin and .xml) deleted; true when none of them is left.
    static bool UsunTabeleLokalne(const QString &folder = QString());

private:
    TRekWBPojazd *pojazdDoZmiany(std::int32_t sn) const;
    std::shared_ptr<TOBXML_OpisyPoj> tabelaOpisow() const;
    void znacznikIkon();

    TOWarstwaBaz &m_baza;
    TOCacheDanychB *m_nazwy;
    QString m_folder;
};

} // namespace velmo::flota
