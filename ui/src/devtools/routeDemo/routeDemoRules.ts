// What the catch-all demo page shows for the rest of its path.
import { COLOURS } from "../../kit/tokens";

export function docsSlug(rest: string | undefined): { slug: string; segments: string } {
  const segments = (rest ?? "").split("/").filter((segment) => segment !== "");
  return {
    slug: rest && rest !== "" ? rest : "/",
    segments: segments.length > 0 ? segments.join(" → ") : "none",
  };
}

export const lastSegment = (pathname: string) => pathname.split("/").filter(Boolean).pop() ?? "";

export const ROUTE_TABLE: { tag: string; color: string; links: { label: string; to: string }[] }[] = [
  { tag: "static", color: COLOURS.muted, links: [{ label: "Basic page", to: "/ais/test/basic" }] },
  {
    tag: ":id",
    color: COLOURS.blue500,
    links: [
      { label: "Invoices list", to: "/ais/test/invoices" },
      { label: "Invoice #101", to: "/ais/test/invoices/101" },
    ],
  },
  {
    tag: "nested",
    color: COLOURS.violet500,
    links: [
      { label: "Projects list", to: "/ais/test/projects" },
      { label: "Project #1", to: "/ais/test/projects/1" },
      { label: "Project #1 Tasks", to: "/ais/test/projects/1/tasks" },
      { label: "Task #99 in Project #1", to: "/ais/test/projects/1/tasks/99" },
    ],
  },
  {
    tag: ":id?",
    color: COLOURS.amber500,
    links: [
      { label: "Optional (without id)", to: "/ais/test/optional" },
      { label: "Optional (with id)", to: "/ais/test/optional/42" },
    ],
  },
  {
    tag: "catch-all",
    color: COLOURS.emerald500,
    links: [
      { label: "Docs root", to: "/ais/test/docs" },
      { label: "Docs /guide/setup", to: "/ais/test/docs/guide/setup" },
      { label: "Docs /guide/setup/step1", to: "/ais/test/docs/guide/setup/step1" },
    ],
  },
];
