#pragma once

#include "maps/CacheGeo.h"
#include "maps/OknaSzukaniaAdresu.h"

#include <QPointer>
#include <QString>
#include <QStringList>

#include <optional>
#include <utility>
#include <vector>

class TOMapaWektorowa;

// What the two "Znajdź adres" dialogs hold and do, without a window: the texts of their boxes and
// the contents of their lists (which the windows show and hand back before each handler), the
// remembered keys and settings files, and the result record. Tests drive these classes directly.

// What both dialogs share: the result and its delivery, the saved addresses.
class TSzukajAdresuLogika
{
public:
    virtual ~TSzukajAdresuLogika() = default;

    // The map engine the dialog belongs to (its creator sets it).
    QPointer<TOMapaWektorowa> Silnik;
    // The store the lists and the preview come from (the program's one when none is set).
    void UstawCacheGeo(const TOCacheGeo *c) { m_cacheGeo = c; }
    // The pick routine of the non-modal use; none in the modal use.
    void UstawWybor(velmo::mapy::WyborAdresu wybor) { m_wybor = std::move(wybor); }
    bool MaWybor() const { return static_cast<bool>(m_wybor); }
    // The table folder of the saved addresses (the program's one when empty).
    QString FolderTabel;

    QString Kraj, Miasto, Ulica, Nr, Kod, Google; // the boxes
    TRekAdresPozycji Wynik;
    int WynikFlaga = 0; // 1 after "Szukaj" in the modal use
    bool Edytowany = false;

    // "Zapisz adres": the name asked, the box values saved as a new record; false when nothing
    // was saved (cancelled, or the table could not be written, which the user is told).
    bool ZapiszAdres();
    // "Odczytaj adres": the chosen saved address into the boxes; false when none was chosen.
    bool OdczytajAdres();

protected:
    const TOCacheGeo &cacheGeo() const;
    // The coordinates form of the result: country "GOOGLE", the text as typed in the region.
    void wynikWspolrzedne();
    // Hands the result to the pick routine; true when the window is to close (modal use).
    bool dostarcz();
    static QString plik(const QString &nazwa);
    static QString pierwszaWielka(const QString &t);

private:
    const TOCacheGeo *m_cacheGeo = nullptr;
    velmo::mapy::WyborAdresu m_wybor;
};

// The second dialog (TOMapa_SzukajAdresu2): its lists from the local store, the coordinates
// previewed as an address.
class TMapa_SzukajAdresu2Logika : public TSzukajAdresuLogika
{
public:
    static constexpr int kOpoznieniePodgladuMs = 500;

    QStringList ListaKrajow, ListaKodow, ListaMiast, ListaUlic;

    void FormCreate();
    void FormShow();
    void cbKrajEnter();
    void cbKrajExit();
    void cbMiastoExit();
    void cbUlicaExit();
    void cbKodEnter();
    void cbMiastoEnter();
    void cbUlicaEnter();
    // Typing in the postal code box empties the street and number; in the street box the code.
    void KodZmieniony();
    void UlicaZmieniona();
    // The coordinate box changed: the preview timer (re)starts.
    void eGoogleChange();
    bool TimerAktywny() const { return m_timer; }
    void Timer1Timer();
    // "Szukaj"; true when the window is to close.
    bool Szukaj();

    QString KrajOstatni() const { return m_krajOstatni; }

private:
    bool wypelnijZPliku(const QString &nazwa, const QStringList &klucze, QStringList &lista);
    void zapiszPlik(const QString &nazwa, const QStringList &klucze, const QStringList &lista);

    QString m_krajOstatni;
    // what the lists were last filled for (nothing yet: the next entry fills them)
    std::optional<QString> m_kodyDla, m_miastaDla;
    std::optional<std::pair<QString, QString>> m_uliceDla;
    bool m_timer = false;
};

// The first dialog (TOMapa_SzukajAdresu): towns and streets found through the map server.
class TMapa_SzukajAdresuLogika : public TSzukajAdresuLogika
{
public:
    QStringList ListaKrajow;
    QStringList ListaMiast; // "town (region; district)" of each record
    QStringList ListaUlic;
    int WybranaLinia = -1;  // the selected line of the town list
    const std::vector<TRekAdresPozycji> &RekordyMiast() const { return m_miasta; }
    QString WybraneMiasto, WybranyRegion, WybranyPowiat;

    void FormCreate();
    void FormShow();
    void MiastoZmienione();
    void MiastoExit();
    void UlicaLubNumerZmienione();
    void KodZmieniony();
    void sbWyszWsp1Click();   // town search
    void lbMiastaClick(int linia);
    void SpeedButton1Click(); // street search
    void SLUliceClick(int linia);
    bool Szukaj();

private:
    std::vector<TRekAdresPozycji> m_miasta;
};

