// How a note is named where the page does not show it: its first words, as the user typed them.
import { withoutBidiControls } from "../../../kit/bidiControls";

const WORDS = 6;

export function noteName(text: string): string {
  const words = withoutBidiControls(text).trim().split(/\s+/);
  return words.length > WORDS ? `${words.slice(0, WORDS).join(" ")}…` : words.join(" ");
}
