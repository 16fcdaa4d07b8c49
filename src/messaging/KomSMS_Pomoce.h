#pragma once

#include <QSize>
#include <QString>
#include <QStringList>

#include <functional>

// The small rules of the SMS contact panel's window, apart from its controls so that they can be
// tested: the character count, the three-line wrap of the conversation grid, the number lookup's
// steps, the position text of "GPS", the control-unit code and the window size file.
namespace KomSMS {

inline constexpr int kMaxZnakow = 480;
inline constexpr int kKrokiNumeru = 5; // a change of the number or the name sets this

// 480 less the length, 0 when negative.
int PozostaleZnaki(int dlugosc);

// The text of a conversation cell in at most three lines: characters go to the current line until
// its width exceeds the column width less 10, the character that made it too wide staying on it.
QStringList DzielNaLinie(const QString &tekst, int szerokoscKolumny,
                         const std::function<int(const QString &)> &szerokosc);

// One timer step of the number lookup: the counter lowered when above 0, and by its new value
// 4 ". . .", 3 ". .", 2 "." into `etykieta`; at 1 the label is emptied, the counter set to 0 and
// true returned (the lookup runs now). False otherwise; the label untouched at 0.
bool KrokNumeru(int &licznik, QString &etykieta);

// "latitude,longitude" in the program's number text with a decimal point; empty when either is 0.
QString TekstGPS(double szerokosc, double dlugosc);

// With at least three "#" in the text, everything before its first "#" becomes the code;
// otherwise the text as it is.
QString WstawKodCentralki(const QString &tekst, const QString &kod);

// "KomSMSRozm.cfg" beside the program: the client width and height, one a line.
QString PlikRozmiaru();
// The stored size when both read as non-zero numbers and the screen holds it; an invalid size
// otherwise (`blad` true when the file was there but could not be read).
QSize CzytajRozmiar(const QSize &ekran, bool *blad = nullptr);
bool ZapiszRozmiar(const QSize &rozmiar);

} // namespace KomSMS
