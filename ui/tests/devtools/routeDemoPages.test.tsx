import { render, screen } from "@testing-library/react";
import { createMemoryRouter, RouterProvider } from "react-router-dom";
import { describe, expect, it } from "vitest";
import { aisRoute } from "../../src/modules/ais/aisRoute";

// The demo pages reached through the accounting module's own page-file routes.
const open = (path: string) => render(<RouterProvider router={createMemoryRouter([aisRoute], { initialEntries: [path] })} />);

describe("route demo pages", () => {
  it.each([
    ["/ais/test/basic", "Basic Static Page", []],
    ["/ais/test/invoices/101", "Invoice Detail", ["ID: 101"]],
    ["/ais/test/optional", "Optional Param", ["ID: غير موجود"]],
    ["/ais/test/optional/42", "Optional Param", ["ID: 42"]],
    ["/ais/test/projects/7", "Projects id: 7", []],
    ["/ais/test/projects/1/tasks/99", "Task Detail", ["Project: 1", "Task: 99"]],
    ["/ais/test/projects/1/tasks", "Task Detail", ["Project: 1", "Task: "]],
    ["/ais/test/docs", "Catch-all Docs", ["Slug: /", "Segments: none"]],
    ["/ais/test/docs/guide/setup/step1", "Catch-all Docs", ["Slug: guide/setup/step1", "Segments: guide → setup → step1"]],
  ])("%s shows %s", async (path, heading, lines) => {
    open(path);
    expect(await screen.findByRole("heading", { name: heading })).toBeInTheDocument();
    expect(screen.getByText(`Current: ${path}`)).toBeInTheDocument();
    for (const line of lines) expect(screen.getByText(line, { normalizer: (text) => text })).toBeInTheDocument();
  });

  it("lists every demo route on the route tester", async () => {
    open("/ais/test/index copy");
    expect(await screen.findByRole("heading", { name: "Route Tester" })).toBeInTheDocument();
    expect(screen.getAllByRole("link")).toHaveLength(12);
    expect(screen.getByRole("link", { name: "Task #99 in Project #1" })).toHaveAttribute("href", "/ais/test/projects/1/tasks/99");
  });
});
