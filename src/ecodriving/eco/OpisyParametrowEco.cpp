/*
 * Supplies the name and the explanatory text of a scored parameter by its number. Names are
 * delegated to TOObslEcoDriving3, while descriptions are assembled here from a table of UTF-8
 * lines whose row is the number less one. Both lookups must therefore keep the same numbering:
 * moving a table row would put a description under another parameter's name.
 */
#include "ecodriving/eco/OpisyParametrowEco.h"

#include "events/ObslEcoDriving3.h"

#include <iterator>

namespace {

// One line of a description per entry, a null entry ending the parameter's text.
const char *const kLinieOpisowEco[10][5] = {
        {"Jest to spalanie pojazdu wyrażone w procentach normy spalania.",
         "100% oznacza spalanie równe normie pojazdu.",
         "Jest to bardzo istotny parametr oceny, ze względu na jego bezpośredni wpływ na koszty.",
         "Dzięki wyrażeniu spalania względem normy, można porównywać ze sobą różne typy pojazdów.",
         nullptr},
        {"Parametr określa procentowe wykorzystanie hamulca głównego podczas hamowania pojazdu.",
         "Zasady ekojazdy nakazują minimalizację użycia hamulca, poprzez przewidywanie zachowania "
         "na drodze.",
         "Im częściej używany jest hamulec, tym gorzej. Zwiększa się zużycie tarcz i klocków.",
         "Paliwo jest zużywane mniej ekonomicznie, niż przy hamowaniu silnikiem.", nullptr},
        {"Parametr określa procent jazdy przejechanej bez przyspieszeń i hamowań.",
         "Podczas dłuższych przejazdów, płynność jazdy ma pozytywny wpływ na zmniejszenie "
         "spalania.",
         "Dodatkowo pokazuje pozytywne zachowanie kierowcy, poprzez przewidywanie zachowania na "
         "drodze.",
         nullptr, nullptr},
        {"Jest to dystans przejechany z mocno wciśniętym pedałem gazu.",
         "Jest on wyrażony jako procent całkowitego dystansu przejechanego przez pojazd.",
         "Mocne wciśnięcie gazu jest potrzebne sporadycznie, podczas manewrów wyprzedzania.",
         "Długotrwała jazda z wciśniętym gazem do oporu, nie jest ekonomiczna.", nullptr},
        {"Jest to dystans przejechany z przekroczoną prędkością graniczną.",
         "Jest on wyrażony jako procent całkowitego dystansu przejechanego przez pojazd.",
         "Im dłuższy dystans pokonany z przekroczoną prędkością, tym eksploatacja pojazdu jest "
         "mniej ekonomiczna.",
         nullptr, nullptr},
        {"Jest maksymalna prędkość pojazdu wyrażona jako procent jego prędkości granicznej.",
         "Choć ten parametr nie wpływa bezpośrednio na ekonomikę jazdy, to duże przekroczenia "
         "prędkości nie są wskazane.",
         nullptr, nullptr, nullptr},
        {"Jest to część eksploatacji pojazdu z obrotami utrzymanymi w zakresie optymalnym,",
         "wyrażona jako procent całej eksploatacji pojazdu.",
         "Wskazane jest jak najczęstsze utrzymywanie obrotów silnika w zakresie optymalnym.",
         nullptr, nullptr},
        {"Jest to część eksploatacji pojazdu z obrotami przekraczającymi wartość alarmową,",
         "wyrażona jako procent całej eksploatacji pojazdu.",
         "Przekraczanie obrotów alarmowych ma negatywny wpływ zarówno na trwałośc jednostki "
         "napędowej,",
         "Jak i obniża ekonomiczność jazdy.", nullptr},
        {"Praca na biegu jałowym (wyrażona jako procent całkowitej jazdy) jest zmarnowanym",
         "paliwem, zużytym podczas bezczynności pojazdu.", "Należy minimalizować te straty.",
         nullptr, nullptr},
        {"Parametr określa procentowe wykorzystanie tempomatu w stosunku do jazdy.",
         "Częste korzystanie z tempomatu poprawia płynność jazdy i prowadzi do zmniejszenia "
         "zużycia paliwa i samego pojazdu.",
         nullptr, nullptr, nullptr},
};

} // namespace

namespace OpisyParametrowEco {

QString Nazwa(int k)
{
    // There is no range check here; the answer for a number outside 1..10 is whatever
    // NazwaWskaznika gives.
    return TOObslEcoDriving3::NazwaWskaznika(k);
}

QString Opis(int k)
{
    // The upper limit comes from the table's size, so it follows when rows are added. Without the
    // lower check, 0 would read the entry before the table.
    if (k < 1 || k > int(std::size(kLinieOpisowEco)))
        return {};
    QString tekst;
    for (const char *linia : kLinieOpisowEco[k - 1]) {
        // Shorter descriptions are padded with null entries, which must not reach fromUtf8 as
        // lines. A row using all five entries would need no null, since the loop also ends at the
        // row's end. Neighbouring literals with no comma between them form one line: the text of
        // parameter 3 is five literals but three lines.
        if (!linia)
            break;
        // Added before each line but the first, so the text neither starts nor ends with a
        // separator: three lines give two carriage returns.
        if (!tekst.isEmpty())
            tekst += QLatin1Char('\r');
        tekst += QString::fromUtf8(linia);
    }
    return tekst;
}

} // namespace OpisyParametrowEco
