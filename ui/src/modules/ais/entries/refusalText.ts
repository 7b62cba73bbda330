// A refusal's text in the UI language. The name at fault is isolated from the text around it, so
// a Latin name reads as typed inside an Arabic sentence.
import type { TFunction } from "i18next";
import type { Refusal } from "./manualLines";

const FIRST_STRONG_ISOLATE = "\u2068";
const POP_DIRECTIONAL_ISOLATE = "\u2069";

export const isolated = (text: string) => `${FIRST_STRONG_ISOLATE}${text}${POP_DIRECTIONAL_ISOLATE}`;

export function refusalText(t: TFunction<"ais">, refusal: Refusal): string {
  return t(refusal.key, { line: refusal.line, name: refusal.name === undefined ? undefined : isolated(refusal.name), interpolation: { escapeValue: false } });
}
