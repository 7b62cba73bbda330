import { render, screen } from "@testing-library/react";
import userEvent from "@testing-library/user-event";
import { useState } from "react";
import { Avatar, TagInput, avatarColour, mainTagColours, tagSuggestions } from "../../src/modules/dms/components/kit";

function Harness({ initial = [] as string[], main = "", withMain = false, suggestions = [] as string[] }) {
  const [tags, setTags] = useState(initial);
  const [mainTag, setMainTag] = useState(main);
  return (
    <>
      <TagInput tags={tags} onChange={setTags} suggestions={suggestions} mainTag={mainTag} onMainTagChange={withMain ? setMainTag : undefined} />
      <output data-testid="state">{JSON.stringify({ tags, mainTag })}</output>
    </>
  );
}
const state = () => JSON.parse(screen.getByTestId("state").textContent!);

describe("TagInput", () => {
  it("adds trimmed lower-case tags on Enter, never twice nor the main tag, and Backspace removes the last", async () => {
    render(<Harness initial={["tva"]} main="invoice" withMain />);
    const field = screen.getByRole("textbox");
    await userEvent.type(field, "  Urgent {Enter}TVA{Enter}invoice{Enter}   {Enter}");
    expect(state().tags).toEqual(["tva", "urgent"]);
    await userEvent.type(field, "{Backspace}");
    expect(state().tags).toEqual(["tva"]);
  });

  it("moves a tag to the main tag and clears the main tag", async () => {
    render(<Harness initial={["contract", "tva"]} main="invoice" withMain />);
    await userEvent.click(screen.getByRole("button", { name: "Make contract main tag" }));
    expect(state()).toEqual({ tags: ["tva"], mainTag: "contract" });
    await userEvent.click(screen.getByRole("button", { name: "Remove main tag" }));
    expect(state().mainTag).toBe("");
  });

  it("lists suggestions while focused and adds a picked one", async () => {
    render(<Harness suggestions={["banque", "tva", "urgent"]} />);
    await userEvent.click(screen.getByRole("textbox"));
    expect(screen.getAllByRole("option").map((o) => o.textContent)).toEqual(["#banque", "#tva", "#urgent"]);
    await userEvent.click(screen.getByRole("button", { name: "#tva" }));
    expect(state().tags).toEqual(["tva"]);
    expect(screen.queryAllByRole("option")).toEqual([]);
  });
});

describe("kit rules", () => {
  it("offers at most seven suggestions that contain the text, leaving chosen and main tags out", () => {
    const all = ["a1", "a2", "a3", "a4", "a5", "a6", "a7", "a8", "b1"];
    expect(tagSuggestions(all, "A", ["a2"], "a3")).toEqual(["a1", "a4", "a5", "a6", "a7", "a8"]);
    expect(tagSuggestions(all, "", [], undefined)).toHaveLength(7);
  });

  it.each([
    ["Amina", "#6366f1", "A"],
    ["Bilal", "#3b82f6", "B"],
    ["amina", "#8b5cf6", "A"],
  ])("the avatar of %s is %s with %s", (name, colour, initial) => {
    expect(avatarColour(name)).toBe(colour);
    const { container } = render(<Avatar name={name} />);
    expect(container.textContent).toBe(initial);
  });

  it.each([
    ["tax", { background: "#fef9c3", color: "#b45309", border: "#d97706" }],
    ["urgent", { background: "#fef3c7", color: "#92400e", border: "#fbbf24" }],
  ])("main tag colours of %s", (tag, colours) => expect(mainTagColours(tag)).toEqual(colours));
});
