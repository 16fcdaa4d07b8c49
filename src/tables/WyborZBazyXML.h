#pragma once

#include "core/DateTime.h"

#include <QAbstractTableModel>
#include <QByteArray>
#include <QColor>
#include <QString>

#include <cstdint>
#include <functional>
#include <map>
#include <utility>
#include <vector>

class TOBXML_Kierowcy;
class TOBXML_OkresyZ;
class TOBXML_Zlec24_Trasy;

namespace velmo {

// A saved route as the saved-routes store lists it.
struct TrasaDoWyboru
{
    std::int32_t id = 0;
    QString nazwa;
};
// The saved-routes store's list, in its order; installed by the store's owner (none: no routes).
void ustawListeTrasZapisanych(std::function<std::vector<TrasaDoWyboru>()> lista);
std::vector<TrasaDoWyboru> listaTrasZapisanych();

// What the one-record picker holds and does, without a window: the entries as fixed-width list
// lines (name in 40 characters, the identifier and a second number in 10 each), the prefix filter,
// the marks of the several-entries mode with their drag, and the result. The one column shows the
// name part of each shown entry; in several mode a marked row has a grey background.
class RecordPickerModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    static constexpr int kSzerokoscNazwy = 40;
    static inline const QColor kKolorZaznaczenia{220, 220, 220};

    explicit RecordPickerModel(QObject *parent = nullptr);

    // --- filling (each empties the entries first) ---
    void wyczysc();
    // Adds one entry; false (nothing added) when the name or the identifier does not fit its
    // width.
    bool dodaj(const QString &nazwa, std::int32_t id);
    // Drivers with a name; a tachograph driver whose last activity is known and lies more than
    // `maxDni` days from `teraz` is left out. Sorted by line.
    void wypelnijKierowcami(const TOBXML_Kierowcy &kierowcy, TDateTime teraz, int maxDni);
    void wypelnijTrasami(const TOBXML_Zlec24_Trasy &trasy);
    void wypelnijOkresami(const TOBXML_OkresyZ &okresy);
    void wypelnijTrasamiZapisanymi(const std::vector<TrasaDoWyboru> &trasy);

    // --- the caller's choices ---
    void ustawWieleZaznaczen(bool wiele);
    bool wieleZaznaczen() const { return m_wiele; }
    // The pre-marked set (ascending, no repeats): filled before showing in several mode, the
    // result after "OK" in several mode.
    void wyczyscZaznaczone() { m_wstepne.clear(); }
    void dodajZaznaczony(std::int32_t id);
    const std::vector<std::int32_t> &zaznaczone() const { return m_wstepne; }

    // --- showing ---
    // The start of a showing: result 0, the filter "" applied.
    void poczatekPokazu();
    // Shows the entries whose line begins with the text, case aside (Polish letters too); each
    // shown entry's mark becomes its membership in the pre-marked set.
    void filtruj(const QString &tekst);
    QString filtr() const { return m_filtr; }
    int liczbaWszystkich() const { return int(m_wszystkie.size()); }
    int liczbaWidocznych() const { return int(m_widoczne.size()); }
    QByteArray liniaWidoczna(int row) const;
    std::int32_t idWidocznego(int row) const;
    // The name part of a shown entry, trailing blanks removed.
    QString nazwaWidocznego(int row) const;
    // The mark as drawn (the drag mark during a drag).
    bool zaznaczonyWidoczny(int row) const;

    // --- several mode ---
    void przelacz(int row);
    void zaznaczWszystkie(bool zaznacz);
    // A drag with the left button: every row it enters gets the opposite of its mark at the start
    // of the drag, and so does every row it jumped over; the release makes the drag marks the
    // marks.
    void poczatekPrzeciagania(int row);
    void przeciagnijDo(int row);
    void koniecPrzeciagania();
    bool przeciaganie() const { return m_przeciaganie; }

    // --- the result ---
    // One-entry mode: takes a shown row (false when it is not one).
    bool wybierz(int row);
    // Several mode: the marked shown entries become the pre-marked set; result 1.
    void zatwierdzZaznaczone();
    // The window closed: several mode ends.
    void zamkniecie() { m_wiele = false; }
    std::int32_t wynikId() const { return m_wynikId; }
    QString wynikNazwa() const { return m_wynikNazwa; }

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role) const override;

private:
    struct Znak
    {
        bool zaznaczony = false;
        bool wPrzeciaganiu = false;
    };
    struct Wpis
    {
        QByteArray linia;
        std::int32_t id = 0;
    };
    Znak &znak(std::int32_t id) { return m_znaki[id]; }
    bool czyWstepny(std::int32_t id) const;
    void odswiezWiersze(int from, int to);
    void ustawWpisy(std::vector<Wpis> wpisy);
    // The entries of `n` names and identifiers (`entry(i)` gives the i-th pair), in that order;
    // one that does not fit its width is left out.
    template<class Entry>
    void wypelnij(int n, Entry entry);

    std::vector<Wpis> m_wszystkie;
    std::vector<int> m_widoczne; // positions in m_wszystkie
    std::map<std::int32_t, Znak> m_znaki;
    std::vector<std::int32_t> m_wstepne;
    QString m_filtr;
    bool m_wiele = false;
    bool m_przeciaganie = false;
    bool m_znakPrzeciagania = false;
    int m_ostatniWiersz = -1;
    std::int32_t m_wynikId = 0;
    QString m_wynikNazwa;
};

} // namespace velmo
