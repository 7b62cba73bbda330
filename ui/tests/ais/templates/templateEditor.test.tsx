import { render, screen } from "@testing-library/react";
import userEvent from "@testing-library/user-event";
import "../../../src/shell/i18n";
import { TemplateMaker } from "../../../src/modules/ais/templates/TemplateMaker";

describe("the template editor's preview card", () => {
  it("shows the name, the description and the type while the name is not empty", async () => {
    render(<TemplateMaker onSave={() => undefined} onCancel={() => undefined} />);
    expect(screen.queryByLabelText("Preview")).not.toBeInTheDocument();
    await userEvent.type(screen.getByPlaceholderText("ex: Achat TTC — TVA 20 %"), "Achat TVA");
    await userEvent.type(screen.getByPlaceholderText("Achat avec TVA déductible 20 %"), "Marchandises");
    await userEvent.click(screen.getByRole("button", { name: "Autre" }));
    await userEvent.click(screen.getByRole("menu").querySelector("button")!);
    const card = screen.getByLabelText("Preview");
    expect(card).toHaveTextContent("Achat TVA");
    expect(card).toHaveTextContent("Marchandises");
    expect(card).toHaveTextContent("buy");
    await userEvent.clear(screen.getByPlaceholderText("ex: Achat TTC — TVA 20 %"));
    expect(screen.queryByLabelText("Preview")).not.toBeInTheDocument();
  });
});
