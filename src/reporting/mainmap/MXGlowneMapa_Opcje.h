#pragma once

#include "reporting/mainmap/MXGlowneMapa.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <vector>

// The rules that colour the main map window's track by activated inputs, as the options dialog
// keeps them: "MXWyrWeKol.bin" beside the executable and the templates of "SzablonyWyrWeKol/",
// each a sequence of 120-byte records (the rule text as a short string of up to 100 characters,
// 3 filler bytes, the colour, and three working fields written as zeros), and the dialog's texts.
namespace MXGlowneMapa {

inline constexpr int kRekordWyroznienia = 120;
inline constexpr int kDlugoscReguly = 100;

QByteArray RegulyNaBajty(const std::vector<TRegulaWyroznienia> &reguly);
// Whole records only; a shorter tail is not a rule.
std::vector<TRegulaWyroznienia> RegulyZBajtow(const QByteArray &bajty);

QString PlikWyroznien();    // "<program folder>MXWyrWeKol.bin"
QString FolderSzablonow();  // "<program folder>SzablonyWyrWeKol/"
// An empty path means the default file. False when the file was not written whole.
bool ZapiszWyroznienia(const QString &plik, const std::vector<TRegulaWyroznienia> &reguly);
// The rules emptied, then read when the file exists.
void WczytajWyroznienia(const QString &plik, std::vector<TRegulaWyroznienia> &reguly);
// The templates' names (their ".bin" files without the extension) appended to the list.
void ListaSzablonow(QStringList &lista);
QString PlikSzablonu(const QString &nazwa);

// "Przekroczenie prędkości (90km/h)" and "Przekroczenie RPM (2500)", without the number at 0.
QString TekstPrzekroczeniaPredkosci(std::int32_t maxv);
QString TekstPrzekroczeniaRPM(std::int32_t maxrpm);

} // namespace MXGlowneMapa
