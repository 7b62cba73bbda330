// Embedding, override and isolate controls inside a text from the server would reorder what is
// drawn around them: a file "report\u202Etxt.exe" would read "reportexe.txt". Texts are shown and
// written out without them; what is sent back to the server keeps them as stored.
const BIDI_CONTROLS = /[\u202a-\u202e\u2066-\u2069]/g;

/** The text without its embedding, override and isolate controls. */
export function withoutBidiControls(text: string): string {
  return text.replace(BIDI_CONTROLS, "");
}

/** A cell's value with its text, when it is one, without those controls; other values as they are. */
export function withoutBidiControlsIn<T>(value: T): T {
  return (typeof value === "string" ? withoutBidiControls(value) : value) as T;
}
