// @vitest-environment node
import { withoutBidiControls, withoutBidiControlsIn } from "../../src/kit/bidiControls";

describe("texts shown without bidirectional controls", () => {
  it.each([
    ["a file name turned round by an override", "facture\u202Etxt.exe", "facturetxt.exe"],
    ["an Arabic label with a left-to-right override", "تسديد \u202Dفاتورة 12\u202C", "تسديد فاتورة 12"],
    ["every embedding and override", "a\u202Ab\u202Bc\u202Cd\u202De\u202Ef", "abcdef"],
    ["every isolate", "a\u2066b\u2067c\u2068d\u2069e", "abcde"],
    ["the marks, which reorder nothing", "12\u200E kg \u200F", "12\u200E kg \u200F"],
    ["a plain French label", "Encaissement Hôtel Les Orangers", "Encaissement Hôtel Les Orangers"],
    ["an empty text", "", ""],
  ])("%s", (_case, text, shown) => {
    expect(withoutBidiControls(text)).toBe(shown);
  });

  it.each<[string, unknown, unknown]>([
    ["a text", "a\u202Eb", "ab"],
    ["a number", 12.5, 12.5],
    ["null", null, null],
    ["a boolean", true, true],
  ])("leaves a cell's %s value a value of its kind", (_case, value, shown) => {
    expect(withoutBidiControlsIn(value)).toEqual(shown);
  });
});
