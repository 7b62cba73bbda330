// Small pages that show which parameters the page-file route rule hands to each bracketed file.
import type { ReactNode } from "react";
import { Link, useLocation, useParams } from "react-router-dom";
import { docsSlug, lastSegment, ROUTE_TABLE } from "./routeDemoRules";
import { COLOURS, FONTS } from "../../kit/tokens";

const frame = { fontFamily: FONTS.mono, padding: 32 } as const;

function DemoPage({ heading, lines = [], back, children }: { heading: string; lines?: string[]; back?: { label: string; to: string }; children?: ReactNode }) {
  const { pathname } = useLocation();
  return (
    <div style={frame}>
      <h1>{heading}</h1>
      <p>{`Current: ${pathname}`}</p>
      {lines.map((line) => (
        <p key={line}>{line}</p>
      ))}
      {children}
      {back && <Link to={back.to}>{back.label}</Link>}
    </div>
  );
}

const BACK = { label: "← Back", to: "/ais/test" };

export const BasicPage = () => <DemoPage heading="Basic Static Page" back={BACK} />;
export const InvoicesPage = () => <DemoPage heading="Invoices List" back={BACK} />;

export function InvoiceDetailPage() {
  const { id } = useParams();
  return <DemoPage heading="Invoice Detail" lines={[`ID: ${id ?? ""}`]} back={{ label: "← Back to Invoices", to: "/ais/test/invoices" }} />;
}

export function OptionalParamPage() {
  const { id } = useParams();
  return <DemoPage heading="Optional Param" lines={[`ID: ${id ?? "غير موجود"}`]} back={BACK} />;
}

export const ProjectsPage = () => <DemoPage heading="Projects List" back={BACK} />;

export function ProjectPage() {
  const { pathname } = useLocation();
  return <DemoPage heading={`Projects id: ${lastSegment(pathname)}`} back={BACK} />;
}

/** The task detail, also shown at the task list path with an empty task id. */
export function TaskDetailPage() {
  const { projectId = "", taskId = "" } = useParams();
  return (
    <DemoPage
      heading="Task Detail"
      lines={[`Project: ${projectId}`, `Task: ${taskId}`]}
      back={{ label: "← Back to Tasks", to: `/ais/test/projects/${encodeURIComponent(projectId)}/tasks` }}
    />
  );
}

export function CatchAllDocsPage() {
  const { slug, segments } = docsSlug(useParams()["*"]);
  return <DemoPage heading="Catch-all Docs" lines={[`Slug: ${slug}`, `Segments: ${segments}`]} back={BACK} />;
}

export function RouteTesterPage() {
  return (
    <DemoPage heading="Route Tester">
      <table>
        <thead>
          <tr>
            <th>Type</th>
            <th>Link</th>
          </tr>
        </thead>
        <tbody>
          {ROUTE_TABLE.flatMap(({ tag, color, links }) =>
            links.map((link) => (
              <tr key={link.to}>
                <td>
                  <span style={{ background: color, color: COLOURS.surface, borderRadius: 4, padding: "1px 6px", fontSize: 12 }}>{tag}</span>
                </td>
                <td>
                  <Link to={link.to}>{link.label}</Link>
                </td>
              </tr>
            )),
          )}
        </tbody>
      </table>
    </DemoPage>
  );
}
