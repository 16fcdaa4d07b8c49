#pragma once

#include <QList>
#include <QString>

#include <functional>

// Message boxes, questions, the busy cursor and the folder choice of the utilities, as every window
// of the program uses them. They all go through the user-interface service (velmo::ui()), so logic
// that calls them runs headless in tests. In the unattended "AutoRaporty" mode nothing is shown:
// messages are dropped (and written nowhere: a caller that must leave a trace writes its own line
// to "TraceAutoRP.txt"), questions answer Yes at once.
namespace Robocze {

// The program's usual warning: warning icon, OK, the given text and caption.
void Komunikat(const QString &text, const QString &caption);
// The same box; the two numbers are ignored.
void KomunikatOkna(int x, int y, const QString &text, const QString &caption);

// A Yes/No question with the caption of the global language text "Uwaga"; an empty question is
// replaced by the global language text "Potwierdz". True for Yes, and at once in the unattended
// mode.
bool Potwierdz(const QString &question = QString());

// The repeated confirmation before an irreversible action: the first question, then one to five
// more drawn at random from the three given and three fixed ones, never the same twice in a row.
// True only when every answer was Yes.
bool PotwierdzWielokrotnie(const QString &q1, const QString &q2, const QString &q3);
// The random source of the repeated confirmation (bounded(n) gives 0..n-1); tests replace it.
void setConfirmationRandom(std::function<int(int bound)> random);

// The hook through which windows pass the captions and messages they compose; returns the text.
QString TekstUI(const QString &text);

// The busy cursor: one value, not a stack (two KursorCzekaj need one KursorDomyslny).
void KursorCzekaj();
bool CzyKursorCzekaj();
void KursorDomyslny();

// The folder choice: the chosen path, or an empty text when cancelled. Without the new-folder flag
// the dialog offers no button to make a folder.
QString WybierzKatalog(const QString &title, const QString &start = QString(),
                       bool newFolder = false);
// The same with "/" after a chosen path. A cancelled choice gives an empty text (not a lone
// separator, which here would name the root folder).
QString WybierzKatalogZUkosnikiem(const QString &title, const QString &start = QString(),
                                  bool newFolder = false);

// The deferred message of the utilities module: stored now, shown by the next tick of the module's
// 500 ms timer in a plain box (OK, no owner). A second call before the tick replaces the first.
// Callable from any thread.
void KomunikatOdroczony(const QString &text, const QString &caption);
bool KomunikatOdroczonyCzeka();
// One tick of the timer: shows the pending message (dropped in the unattended mode). The timer is
// started on the GUI thread by the first KomunikatOdroczony; the utilities module may drive it too.
void KomunikatOdroczonyTakt();

// The width left for the last column of a grid: the grid's width minus the widths of all other
// columns minus 35, never below 0.
int SzerokoscOstatniejKolumny(int gridWidth, const QList<int> &otherColumnWidths);

// The row layout from the right: for the controls in their order from left to right (a missing
// control is not given: pass fewer), their visibility and widths, the Left of each control. The
// rightmost visible control gets `left`; each further visible one ends 5 pixels before the Left of
// the one placed before it. An invisible control keeps its place (its entry is its current Left).
struct KontrolkaWiersza
{
    bool visible = true;
    int width = 0;
    int left = 0; // in: the current Left; out: the new one
};
void UlozOdPrawej(QList<KontrolkaWiersza> &controls, int left);

// Does nothing; report and map windows call it after a refresh.
template<class T>
inline void PustaProceduraFormy(T *)
{}

} // namespace Robocze
