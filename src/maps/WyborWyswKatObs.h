#pragma once

#include <QString>
#include <QStringList>

#include <array>
#include <memory>
#include <vector>

struct TRekObszar;

// The choice of the area categories a module shows: the checked names of categories 1, 2 and 3,
// kept in "WyswObsKat1.txt", "WyswObsKat2.txt" and "WyswObsKat3.txt" (one name a line; a missing
// file is an empty choice). All three empty show every area.
class TWyborWyswKatObsDane
{
public:
    struct Pozycja
    {
        QString Nazwa;
        bool Zaznaczona = false;
    };

    explicit TWyborWyswKatObsDane(std::vector<std::unique_ptr<TRekObszar>> &obszary)
        : m_obszary(obszary)
    {}

    // The three saved choices.
    void CzytajWybor();
    const std::array<QStringList, 3> &Wybor() const { return m_wybor; }

    // On showing: per category the distinct non-empty names among the areas in Polish order,
    // those of the saved choice checked.
    std::array<std::vector<Pozycja>, 3> Listy() const;
    // "OK": the checked names become the choices and are written, then every ordinary area's
    // visible flag follows them (fixed places keep theirs). False when a file could not be
    // written (the user is told; the choice still applies).
    bool Zatwierdz(const std::array<QStringList, 3> &zaznaczone);
    // "Wyświetl wszystko": nothing checked, then "OK".
    bool WyswietlWszystko() { return Zatwierdz({}); }

    // The visible flags of the ordinary areas by a choice.
    static void UstawWidocznosc(std::vector<std::unique_ptr<TRekObszar>> &obszary,
                                const std::array<QStringList, 3> &wybor);
    static QString Plik(int kategoria); // 1..3

private:
    std::vector<std::unique_ptr<TRekObszar>> &m_obszary;
    std::array<QStringList, 3> m_wybor;
};
