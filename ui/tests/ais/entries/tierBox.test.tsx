import { fireEvent, render, screen } from "@testing-library/react";
import "../../../src/shell/i18n";
import { TierBox } from "../../../src/modules/ais/entries/TierBox";
import type { TierOption } from "../../../src/modules/ais/entries/tierRules";

const options: TierOption[] = [
  { id: "t1", name: "Soummam Agro", ref: "F-1", typeName: "Fournisseur", typeColor: "#2563eb", typeCode: "FRN" },
  { id: "t2", name: "Tassili Emballages", ref: "F-2", typeName: "Fournisseur", typeColor: "#2563eb", typeCode: "FRN" },
];
const LIST_HEIGHT = 200;

beforeEach(() => {
  // jsdom lays nothing out: the floating list gets a height, the box a place in the 1024×768 window.
  vi.spyOn(HTMLElement.prototype, "offsetHeight", "get").mockImplementation(function (this: HTMLElement) {
    return this.classList.contains("ais-tier-float") ? LIST_HEIGHT : 0;
  });
});
afterEach(() => vi.restoreAllMocks());

function openAt(box: { top: number; bottom: number; left: number; right: number }) {
  const onPick = vi.fn();
  render(
    <div className="ais-grid-wrap" data-testid="scroll-box" style={{ overflow: "auto", height: 80 }}>
      <TierBox options={options} tier="" accountName="Fournisseurs" inputRef={null} onPick={onPick} onGridKey={() => undefined} />
    </div>,
  );
  const field = screen.getByRole("textbox");
  vi.spyOn(field.parentElement!, "getBoundingClientRect").mockReturnValue({ ...box, width: box.right - box.left, height: box.bottom - box.top, x: box.left, y: box.top, toJSON: () => ({}) });
  fireEvent.focus(field);
  return { onPick, list: screen.getByRole("listbox").parentElement! };
}

describe("the third-party list", () => {
  it.each([
    // A line near the top opens its list below the field, as wide as the box.
    ["a first line", { top: 200, bottom: 232, left: 300, right: 600 }, { top: "232px", left: "300px", width: "300px" }],
    // The last line of a grid at the window's foot opens it above, inside the window.
    ["a last line at the window's foot", { top: 700, bottom: 732, left: 300, right: 600 }, { top: `${700 - LIST_HEIGHT}px`, left: "300px" }],
  ])("on %s floats at the window's level, outside the grid's scroll box", (_name, box, place) => {
    const { list, onPick } = openAt(box);
    expect(screen.getByTestId("scroll-box")).not.toContainElement(list);
    expect(list.parentElement).toBe(document.body);
    expect(list.style).toMatchObject({ position: "fixed", visibility: "visible", ...place });
    fireEvent.mouseDown(screen.getByRole("option", { name: /Tassili/ }));
    expect(onPick).toHaveBeenCalledWith("t2");
  });
});
