import { render, screen } from "@testing-library/react";
import userEvent from "@testing-library/user-event";
import { useState } from "react";
import "../../src/shell/i18n";
import { CalendarPicker } from "../../src/kit/CalendarPicker";
import { digitsToIso, formatDateDisplay, maskedDigits, monthGrid, typingKey, typingStatus } from "../../src/kit/calendarRules";

describe("the date's display does not depend on the time zone", () => {
  const savedTz = process.env.TZ;
  afterEach(() => {
    process.env.TZ = savedTz;
  });
  it.each(["Africa/Algiers", "America/Los_Angeles", "Pacific/Kiritimati"])("in %s", (tz) => {
    process.env.TZ = tz;
    expect(formatDateDisplay("2026-03-09")).toBe("Mon 09/03/2026");
    expect(formatDateDisplay("2024-02-29")).toBe("Thu 29/02/2024");
    expect(formatDateDisplay("not a date")).toBe("not a date");
    expect(formatDateDisplay("")).toBeNull();
  });
});

describe("typed digits", () => {
  it.each([
    ["29022024", "2024-02-29"],
    ["29022025", null],
    ["31042026", null],
    ["01132026", null],
    ["31122026", "2026-12-31"],
    ["0103202", null],
  ])("%s → %s", (digits, iso) => {
    expect(digitsToIso(digits)).toBe(iso);
  });

  it("shows the mask and what is left", () => {
    expect(maskedDigits("09032")).toEqual({ typed: "09/03/2", rest: "YYY" });
    expect(maskedDigits("")).toEqual({ typed: "", rest: "DD/MM/YYYY" });
    expect(typingStatus("09032")).toEqual({ kind: "remaining", left: 3 });
    expect(typingStatus("31042026")).toEqual({ kind: "invalid" });
  });

  it.each([
    ["0903202", "6", { end: true, commit: "2026-03-09", enter: true }],
    ["3104202", "6", { end: false, digits: "31042026" }],
    ["31042026", "1", { end: false, digits: "31042026" }],
    ["31042026", "Enter", { end: true, commit: null, enter: true }],
    ["09032026", "Tab", { end: true, commit: "2026-03-09", enter: false, prevent: false }],
    ["0903", "Escape", { end: true, commit: null, enter: false }],
    ["0903", "Backspace", { end: false, digits: "090" }],
    ["0903", "Delete", { end: false, digits: "" }],
    ["0903", "a", { end: false, digits: "0903", prevent: true }],
    ["0903", "Tab", { end: true, commit: null, refused: true }],
    ["", "Enter", { end: true, commit: null, refused: false }],
    ["0903", "Escape", { end: true, commit: null, refused: false }],
  ])("%s then %s", (digits, key, expected) => {
    expect(typingKey(digits, key)).toMatchObject(expected);
  });

  it.each([
    ["a digit starts a new date", "1", { end: false, digits: "1" }],
    ["Backspace edits the shown date", "Backspace", { end: false, digits: "0903202" }],
    ["Tab keeps it", "Tab", { end: true, commit: "2026-03-09", refused: false }],
  ])("on the value's own digits, %s", (_name, key, expected) => {
    expect(typingKey("09032026", key, true)).toMatchObject(expected);
  });

  it("lays a month out from Monday", () => {
    const march = monthGrid({ year: 2026, month: 2 });
    expect(march[0]).toEqual([null, null, null, null, null, null, 1]);
    expect(march.flat().filter(Boolean)).toHaveLength(31);
    expect(monthGrid({ year: 2024, month: 1 }).flat().filter(Boolean)).toHaveLength(29);
  });
});

function Harness({ initial, onEnter }: { initial: string; onEnter: () => void }) {
  const [value, setValue] = useState(initial);
  return (
    <>
      <CalendarPicker value={value} onChange={setValue} onEnter={onEnter} />
      <output>{value}</output>
    </>
  );
}

describe("CalendarPicker", () => {
  it("refuses an impossible date: Enter keeps the old value", async () => {
    const onEnter = vi.fn();
    render(<Harness initial="2026-03-09" onEnter={onEnter} />);
    expect(screen.getByRole("button", { name: "Date" })).toHaveTextContent("Mon 09/03/2026");
    await userEvent.click(screen.getByRole("button", { name: "Date" }));
    await userEvent.keyboard("{Delete}31042026");
    expect(screen.getByText("Invalid date", { selector: ".ais-cal-status" })).toBeInTheDocument();
    await userEvent.keyboard("{Enter}");
    expect(screen.getByText("2026-03-09", { selector: "output" })).toBeInTheDocument();
    expect(onEnter).toHaveBeenCalledTimes(1);
  });

  it("commits an eighth digit that makes a real date and moves on", async () => {
    const onEnter = vi.fn();
    render(<Harness initial="2026-03-09" onEnter={onEnter} />);
    await userEvent.click(screen.getByRole("button", { name: "Date" }));
    await userEvent.keyboard("{Delete}2902202");
    expect(screen.getByText("1 digit remaining", { selector: ".ais-cal-status" })).toBeInTheDocument();
    await userEvent.keyboard("4");
    expect(screen.getByText("2024-02-29", { selector: "output" })).toBeInTheDocument();
    expect(onEnter).toHaveBeenCalledTimes(1);
    expect(screen.getByRole("button", { name: "Date" })).toHaveTextContent("Thu 29/02/2024");
  });

  it("reads a date typed over the one shown, and says a typed text that makes no date was refused", async () => {
    render(<Harness initial="2026-03-09" onEnter={() => undefined} />);
    await userEvent.click(screen.getByRole("button", { name: "Date" }));
    await userEvent.keyboard("15/12/2026");
    expect(screen.getByText("2026-12-15", { selector: "output" })).toBeInTheDocument();
    await userEvent.click(document.body);
    expect(screen.queryByRole("alert")).toBeNull();

    await userEvent.click(screen.getByRole("button", { name: "Date" }));
    await userEvent.keyboard("15/12/20{Tab}");
    expect(screen.getByText("2026-12-15", { selector: "output" })).toBeInTheDocument();
    expect(screen.getByRole("alert")).toHaveTextContent("Not a date: the date was left as it was.");
  });

  it("picks a day from the month panel", async () => {
    render(<Harness initial="2026-03-09" onEnter={() => undefined} />);
    await userEvent.click(screen.getByRole("button", { name: "Select date" }));
    expect(screen.getByText("March 2026")).toBeInTheDocument();
    await userEvent.click(screen.getByRole("button", { name: "Next month" }));
    await userEvent.click(screen.getByRole("button", { name: "14" }));
    expect(screen.getByText("2026-04-14", { selector: "output" })).toBeInTheDocument();
    expect(screen.queryByRole("dialog")).not.toBeInTheDocument();
  });
});
