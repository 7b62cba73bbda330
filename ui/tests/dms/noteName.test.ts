// A note is named by its first words where leaving asks about it.
import { describe, expect, it } from "vitest";
import { noteName } from "../../src/modules/dms/lib/noteName";

describe("noteName", () => {
  it.each([
    ["Relancer le client", "Relancer le client"],
    ["  Relancer\n le   client  ", "Relancer le client"],
    ["Relancer le client avant le quinze mars prochain", "Relancer le client avant le quinze…"],
    ["Un deux trois quatre cinq six", "Un deux trois quatre cinq six"],
    ["\u202eRelancer\u202c le client", "Relancer le client"],
  ])("%j is named %j", (text, name) => {
    expect(noteName(text)).toBe(name);
  });
});
