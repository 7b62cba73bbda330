import { avatarInitials, keepsSavedText, pickerCompanies, PLACEHOLDER_COMPANY } from "../../src/login/loginRules";
import { company } from "./factories";

describe("keepsSavedText", () => {
  it.each([
    ["secret", "secret1", true],
    ["secret", "1secret", true],
    ["secret", "secre", true],
    ["secret", "ecret", true],
    ["secret", "sXcret", true],
    ["secret", "", false],
    ["secret", "x", false],
    ["secret", "zzzz", false],
    ["aa", "a", true],
  ])("%j edited to %j keeps saved text: %s", (before, after, expected) => {
    expect(keepsSavedText(before, after)).toBe(expected);
  });
});

describe("picker rules", () => {
  it("offers the placeholder company when the user has none", () => {
    expect(pickerCompanies([])).toEqual([PLACEHOLDER_COMPANY]);
    expect(PLACEHOLDER_COMPANY).toMatchObject({ id: "default", name: "My Company" });
    const list = [company("a"), company("b")];
    expect(pickerCompanies(list)).toBe(list);
  });

  it.each([
    ["amina", "AM"],
    ["x", "X"],
    ["", ""],
    ["élodie", "ÉL"],
  ])("initials of %j are %j", (name, initials) => {
    expect(avatarInitials(name)).toBe(initials);
  });
});
