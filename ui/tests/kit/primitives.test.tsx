import { render, screen, within } from "@testing-library/react";
import userEvent from "@testing-library/user-event";
import { Button } from "../../src/kit/Button";
import { Pagination } from "../../src/kit/Pagination";
import { pageItems } from "../../src/kit/paginationRules";

function pager(currentPage: number, totalPages: number, totalItems: number) {
  const onPageChange = vi.fn();
  const view = render(<Pagination currentPage={currentPage} totalPages={totalPages} totalItems={totalItems} onPageChange={onPageChange} />);
  const nav = within(view.container.querySelector("nav")!);
  return { nav, onPageChange };
}

describe("Pagination", () => {
  it.each([
    [3, 3, 25, "21–25 of 25"],
    [1, 2, 13, "1–10 of 13"],
    [2, 2, 13, "11–13 of 13"],
    [1, 1, 0, "1–0 of 0"],
  ])("page %s of %s with %s items reads %j", (current, pages, items, label) => {
    expect(pager(current, pages, items).nav.getByText(label)).toBeInTheDocument();
  });

  it.each([
    [5, 10, [1, "gap", 4, 5, 6, "gap", 10]],
    [1, 1, [1]],
    [2, 4, [1, 2, 3, 4]],
    [1, 5, [1, 2, "gap", 5]],
  ])("on page %s of %s shows %j", (current, pages, items) => {
    expect(pageItems(current, pages)).toEqual(items);
  });

  it("marks the current page and moves by one within the bounds", async () => {
    const { nav, onPageChange } = pager(5, 10, 100);
    expect(nav.getByRole("button", { name: "5" })).toHaveAttribute("aria-current", "page");
    expect(nav.getAllByText("...")).toHaveLength(2);
    await userEvent.click(nav.getByRole("button", { name: "Previous page" }));
    await userEvent.click(nav.getByRole("button", { name: "Next page" }));
    await userEvent.click(nav.getByRole("button", { name: "10" }));
    expect(onPageChange.mock.calls).toEqual([[4], [6], [10]]);
  });

  it("disables both arrows on a single page", () => {
    const { nav } = pager(1, 1, 3);
    expect(nav.getByRole("button", { name: "Previous page" })).toBeDisabled();
    expect(nav.getByRole("button", { name: "Next page" })).toBeDisabled();
  });
});

it("Button keeps its variant's classes with the caller's, and passes props on", async () => {
  const onClick = vi.fn();
  render(
    <Button variant="danger" className="wide" disabled onClick={onClick}>
      Remove
    </Button>,
  );
  const button = screen.getByRole("button", { name: "Remove" });
  expect(button).toHaveClass("ais-btn", "ais-btn-danger", "wide");
  expect(button).toBeDisabled();
  expect(button).toHaveAttribute("type", "button");
});
