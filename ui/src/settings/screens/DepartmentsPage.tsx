import { useState } from "react";
import { Building2, ChevronDown, ChevronRight, Plus } from "lucide-react";
import { SAMPLE_DEPARTMENTS, type Department } from "../sampleData";
import { Button, PageHeader, Section, StatTile } from "../primitives";
import { ink, tints } from "../palette";

const subTeams = SAMPLE_DEPARTMENTS.flatMap((d) => d.children ?? []);
const headcount = [...SAMPLE_DEPARTMENTS, ...subTeams].reduce((sum, d) => sum + d.headcount, 0);

function DepartmentRow({ department, depth }: { department: Department; depth: number }) {
  const [open, setOpen] = useState(true);
  const children = department.children ?? [];
  const tint = tints[department.tint];
  return (
    <>
      <div
        role="treeitem"
        aria-expanded={children.length > 0 ? open : undefined}
        aria-level={depth + 1}
        style={{
          display: "flex",
          alignItems: "center",
          gap: 8,
          padding: "8px 0",
          paddingInlineStart: depth * 24,
          borderBottom: `1px solid ${ink[100]}`,
        }}
      >
        {children.length > 0 ? (
          <button
            type="button"
            aria-label={open ? `Collapse ${department.name}` : `Expand ${department.name}`}
            onClick={() => setOpen((v) => !v)}
            style={{ border: "none", background: "transparent", cursor: "pointer", padding: 0, width: 16 }}
          >
            {open ? <ChevronDown size={14} /> : <ChevronRight size={14} />}
          </button>
        ) : (
          <span style={{ width: 16 }} />
        )}
        <span
          style={{
            width: 26,
            height: 26,
            borderRadius: 8,
            background: tint.bg,
            color: tint.fg,
            display: "flex",
            alignItems: "center",
            justifyContent: "center",
          }}
        >
          <Building2 size={13} />
        </span>
        <span style={{ flex: 1 }}>
          <span style={{ display: "block", fontSize: 13, fontWeight: 600 }}>{department.name}</span>
          <span style={{ display: "block", fontSize: 11, color: ink[500] }}>{`Lead: ${department.lead}`}</span>
        </span>
        <span style={{ fontSize: 13, fontWeight: 600 }}>{department.headcount}</span>
      </div>
      {open && children.map((child) => <DepartmentRow key={child.id} department={child} depth={depth + 1} />)}
    </>
  );
}

export function DepartmentsPage() {
  return (
    <div>
      <PageHeader
        title="Departments"
        desc="Organize your team into departments and sub-teams."
        actions={
          <Button primary>
            <Plus size={12} /> New department
          </Button>
        }
      />
      <div style={{ display: "flex", gap: 12, marginBottom: 16 }}>
        <StatTile label="Departments" value={SAMPLE_DEPARTMENTS.length} />
        <StatTile label="Sub-teams" value={subTeams.length} />
        <StatTile label="Total headcount" value={headcount} />
      </div>
      <Section>
        <div role="tree" aria-label="Departments">
          {SAMPLE_DEPARTMENTS.map((d) => (
            <DepartmentRow key={d.id} department={d} depth={0} />
          ))}
        </div>
      </Section>
    </div>
  );
}
