import { render, screen, within } from "@testing-library/react";
import userEvent from "@testing-library/user-event";
import { useState } from "react";
import { MemoryRouter } from "react-router-dom";
import "../../src/shell/i18n";
import { DescribeFields, type DescribeForm } from "../../src/modules/dms/capture/fields/DescribeFields";

function Harness({ initial, onForm }: { initial: DescribeForm; onForm: (form: DescribeForm) => void }) {
  const [form, setForm] = useState(initial);
  const change = (next: DescribeForm) => {
    setForm(next);
    onForm(next);
  };
  return (
    <MemoryRouter>
      <DescribeFields
        form={form}
        onForm={change}
        clients={[{ id: "c9", name: "Sétif Emballages SARL", ref: "", city: "" }]}
        clientsNote={null}
        tagNames={[]}
        places={[]}
        chosenPlaces={[]}
        onChosenPlaces={() => undefined}
        customFields={[]}
        customValues={{}}
        onCustomValues={() => undefined}
        systemInfo={null}
      />
    </MemoryRouter>
  );
}

describe("DescribeFields", () => {
  it("shows the document's date as DD/MM/YYYY and keeps a chosen day as ISO", async () => {
    const onForm = vi.fn();
    const { container } = render(<Harness initial={{ title: "Facture", type: "invoice", client: "c9", tags: [], date: "2026-03-09" }} onForm={onForm} />);
    const field = within(screen.getByRole("group", { name: "Date" }));
    expect(field.getByRole("button", { name: "Date" })).toHaveTextContent("09/03/2026");
    expect(container.querySelector('input[type="date"]')).toBeNull();
    await userEvent.click(field.getByRole("button", { name: "Select date" }));
    await userEvent.click(field.getByRole("button", { name: "14" }));
    expect(onForm).toHaveBeenLastCalledWith(expect.objectContaining({ title: "Facture", date: "2026-03-14" }));
    expect(field.getByRole("button", { name: "Date" })).toHaveTextContent("14/03/2026");
  });
});
