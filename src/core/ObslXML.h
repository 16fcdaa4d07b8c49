#pragma once

#include "core/StartupSequence.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QObject>

namespace velmo {
class LineReader;
}

// Tag text: the line format of every request, answer and table file. It looks like XML but is
// not: one field per line, <TAG>value</TAG>, values never escaped, blocks found line by line.
// Every search below is a plain, case-sensitive, first-occurrence search over cp1250 bytes; tags
// are never nested, never trimmed, never decoded.
namespace ObslXML {

// Building lines ------------------------------------------------------------------------------

// Appends CR LF and then the line: a text built from empty starts with CR LF and ends without one.
void DodajLinie(QByteArray &text, QByteArrayView line);
// indent TABs + "<name>value</name>"; an indent of 0 or less gives no TAB.
QByteArray LiniaZnacznika(int indent, QByteArrayView name, QByteArrayView value);
QByteArray ZnacznikOtwarcia(int indent, QByteArrayView name);
QByteArray ZnacznikZamkniecia(int indent, QByteArrayView name);
// Puts a new session id between the first "<IDSESJI>" and the first "</IDSESJI>"; a text
// without either tag stays as it is.
void PodmienIdSesji(QByteArray &text, QByteArrayView newId);

// Reading one value -----------------------------------------------------------------------------

// Finds the first "<name>" and, independently, the first "</name>". False (value untouched) when
// either is missing; otherwise the bytes between them, or empty when the closing tag does not
// stand behind the opening one.
bool WartoscZnacznika(QByteArrayView text, QByteArrayView name, QByteArray &value);
// `openTag` is the whole inside of an opening tag ("NAME attr=..."); the closing tag is searched
// only behind the opening one. The value is written only on success.
bool WartoscZnacznikaAtr(QByteArrayView text, QByteArrayView openTag, QByteArray &value);
// The first element "<name>...</name>": its 1-based start and its length through the closing
// tag's ">". False when a tag is missing or the first closing tag precedes the first opening one.
bool ZnajdzElement(QByteArrayView text, QByteArrayView name, qsizetype &start, qsizetype &length);
// Splits a field line: tag = between the first "<" and the first ">" (written as soon as both
// exist); value = up to the first "</tag>" behind that ">". False for block lines and empty lines.
bool RozbierzLinie(QByteArrayView line, QByteArray &tag, QByteArray &value);
// The text between the first two double quotes; empty with fewer than two.
QByteArray TekstWCudzyslowie(QByteArrayView line);
// "<LG>login</LG><HS>password</HS>": true only when both were found.
bool RozbierzLoginHaslo(QByteArrayView text, QByteArray &login, QByteArray &password);

// Walking a line list ---------------------------------------------------------------------------

// Index of the first line at or after `start` holding both "<name>" and "</name>"; -1 when none.
int IndeksLiniiZnacznika(const QList<QByteArray> &lines, QByteArrayView name, int start);
// The value of the first such line (empty when there is none: the two cannot be told apart).
void WartoscZListy(const QList<QByteArray> &lines, QByteArrayView name, QByteArray &value);
// The same from `index` on; the index moves to the line found (unchanged otherwise). Returns
// whether a line was found.
bool WartoscZListyOd(const QList<QByteArray> &lines, QByteArrayView name, int &index,
                     QByteArray &value);
// The next block of `name` from line `start`: a line holding "<name>" (re)starts it, the next
// line holding "</name>" closes it (its index into `closing`). False when the list ends first;
// `block` then holds the unfinished block and `closing` is not written.
bool NastepnyBlok(const QList<QByteArray> &lines, QByteArrayView name, QList<QByteArray> &block,
                  int start, int &closing);
// The same block rules over the lines of a text file read from its current line. False at the
// end of the file and on a read error (reader.hasError() tells them apart).
bool CzytajBlokZPliku(velmo::LineReader &reader, QByteArrayView name, QList<QByteArray> &block);

// Other helpers ---------------------------------------------------------------------------------

// Cuts the text into pieces of `pieceLength` bytes, at most `maxPieces` of them (always one for a
// non-empty text); the rest of a longer text is dropped.
void PodzielNaCzesci(QByteArrayView text, int pieceLength, int maxPieces, QList<QByteArray> &out);
// LF -> "&!", CR -> "&@"; everything else unchanged.
QByteArray KodujKonceLinii(QByteArrayView text);
// "&!" -> LF, "&@" -> CR, left to right; any other "&" stays.
QByteArray DekodujKonceLinii(QByteArrayView text);
// 1-based position of the n-th occurrence of c counted from the end; 0 when there are fewer.
qsizetype PozycjaZnakuOdKonca(char c, int n, QByteArrayView text);
// The integer right behind the last (second-to-last) ";": the run of digits and minus signs
// there, 0 when there is none or it is no valid 32-bit number.
std::int32_t LiczbaPoOstatnimSredniku(QByteArrayView text);
std::int32_t LiczbaPoPrzedostatnimSredniku(QByteArrayView text);

} // namespace ObslXML

namespace velmo {
// The block rules of ObslXML::NastepnyBlok without copying the block: the indices of its opening
// and closing lines. False when the list ends first; `first` is then the opening line of the
// unfinished block, or -1. For walking the blocks of large answers in place.
bool nextBlockRange(const QList<QByteArray> &lines, QByteArrayView name, int start, int &first,
                    int &closing);
} // namespace velmo

// The data module of the tag-text unit: the first object of the start-up list. It has no state;
// the routines above need no instance.
class TOObslXML : public QObject, public velmo::StartupObject
{
    Q_OBJECT
public:
    explicit TOObslXML(QObject *parent = nullptr);
    ~TOObslXML() override;
};

extern TOObslXML *OObslXML;
