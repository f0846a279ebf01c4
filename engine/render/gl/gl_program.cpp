/*
 * Turns GLSL bodies into linked GL programs and writes their uniforms by name. A program is linked
 * from two short-lived shader objects, its active uniforms are read into a table once, and later
 * sets go through find() and prepare(), which check name, type and count before a value reaches
 * GL. When a source does not build, the same path runs again with a small built-in shader pair.
 * Programs are bound through the device's state cache and not by a direct glUseProgram, so the
 * cached current program stays right. A linked program keeps a plain pointer to its device, which
 * must outlive it.
 */
#include "engine/render/gl/gl_program.h"

#include <algorithm>
#include <charconv>
#include <utility>

#include <glm/gtc/type_ptr.hpp>

#include "engine/render/gl/gl_device.h"
#include "engine/render/gl/gl_internal.h"
#include "engine/render/gl/gl_vertex_array.h"

namespace fellnest {

namespace {

// The buffers come in with their terminating zero, so that is stripped along with trailing
// newlines and blanks: "abc\n\0" becomes "abc". A log made of nothing else yields the stock
// sentence, so an error message always has some text after its prefix.
std::string trimmed_log(std::string log) {
    while (!log.empty() && (log.back() == '\n' || log.back() == ' ' || log.back() == '\0')) {
        log.pop_back();
    }
    return log.empty() ? "(der Treiber sagt nichts dazu)" : log;
}

std::string shader_log(GLuint shader) {
    GLint length = 0;
    glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
    // GL counts the terminating zero in this length and reports 0 when there is no log. One byte
    // is kept even then: GL writes nothing into it, and trimmed_log() strips the lone zero.
    std::string log(static_cast<std::size_t>(std::max(length, 1)), '\0');
    glGetShaderInfoLog(shader, length, nullptr, log.data());
    return trimmed_log(std::move(log));
}

// Same steps as shader_log() with the program queries, since link errors are kept in the program
// object and not in its shaders.
std::string program_log(GLuint program) {
    GLint length = 0;
    glGetProgramiv(program, GL_INFO_LOG_LENGTH, &length);
    std::string log(static_cast<std::size_t>(std::max(length, 1)), '\0');
    glGetProgramInfoLog(program, length, nullptr, log.data());
    return trimmed_log(std::move(log));
}

// Kinds without a case here, such as unsigned integers or bool vectors, become Other. They still
// show up in uniforms(), but no setter asks for Other, so prepare() refuses them.
UniformType uniform_type(GLenum t) {
    switch (t) {
        case GL_FLOAT: return UniformType::Float;
        case GL_FLOAT_VEC2: return UniformType::Vec2;
        case GL_FLOAT_VEC3: return UniformType::Vec3;
        case GL_FLOAT_VEC4: return UniformType::Vec4;
        case GL_INT: return UniformType::Int;
        case GL_BOOL: return UniformType::Bool;
        case GL_FLOAT_MAT3: return UniformType::Mat3;
        case GL_FLOAT_MAT4: return UniformType::Mat4;
        case GL_SAMPLER_2D: return UniformType::Sampler2D;
        case GL_SAMPLER_CUBE: return UniformType::SamplerCube;
        case GL_SAMPLER_2D_SHADOW: return UniformType::Sampler2DShadow;
        case GL_SAMPLER_CUBE_SHADOW: return UniformType::SamplerCubeShadow;
        default: return UniformType::Other;
    }
}

// Decides which uniforms get texture units in read_uniforms() and which take an integer in
// accepts(). A new sampler kind has to be added here as well as in uniform_type().
bool is_sampler(UniformType t) {
    return t == UniformType::Sampler2D || t == UniformType::SamplerCube ||
           t == UniformType::Sampler2DShadow || t == UniformType::SamplerCubeShadow;
}

// Whether a value of kind `want` may be written to a uniform of type `have` (GL lets bools take
// both floats and integers, samplers take the unit as an integer).
bool accepts(UniformType have, UniformType want) {
    if (have == want) return true;
    // GL turns any non-zero number into true, so 2 and 0.5f both set a bool. There is no such
    // leniency for vectors: a vec3 offered to a vec4 is refused here, where GL would raise
    // GL_INVALID_OPERATION.
    if (have == UniformType::Bool) return want == UniformType::Float || want == UniformType::Int;
    return want == UniformType::Int && is_sampler(have);
}

// The uniform names are literal text that has to match MODEL and VIEW_PROJECTION; renaming those
// constants means changing this string too. Like any other source it has no preamble, because
// compose_shader() is applied to it on the way through link().
const ShaderSource& fallback_source() {
    static const ShaderSource source{
        "fallback",
        "uniform mat4 u_model;\n"
        "uniform mat4 u_view_projection;\n"
        "in vec3 a_position;\n"
        "void main() { gl_Position = u_view_projection * u_model * vec4(a_position, 1.0); }\n",
        "out vec4 frag_color;\n"
        "void main() { frag_color = vec4(1.0, 0.0, 1.0, 1.0); }\n",
    };
    return source;
}

}  // namespace

// ---- GlShader -----------------------------------------------------------------------------

GlShader GlShader::compile(ShaderStage stage, GlslDialect dialect, std::string_view body,
                           std::string& error) {
    GlShader s;
    const GLuint name = glCreateShader(stage == ShaderStage::Vertex ? GL_VERTEX_SHADER
                                                                     : GL_FRAGMENT_SHADER);
    if (name == 0) {
        error = "kein Shader zu bekommen";
        return s;
    }
    // Ownership is taken before compiling, so from here on the destructor or an assignment deletes
    // the GL object on every path.
    s._name = name;
    const std::string text = compose_shader(dialect, body);
    const GLchar* texts[1] = {text.c_str()};
    // With an explicit length GL does not look for a terminating zero.
    const GLint lengths[1] = {static_cast<GLint>(text.size())};
    glShaderSource(name, 1, texts, lengths);
    glCompileShader(name);
    GLint ok = GL_FALSE;
    glGetShaderiv(name, GL_COMPILE_STATUS, &ok);
    if (ok != GL_TRUE) {
        error = shader_log(name);
        // Assigning an empty shader deletes the failed one, so its log has to be fetched before
        // this line.
        s = GlShader();
    }
    return s;
}

GlShader::~GlShader() {
    if (_name != 0) glDeleteShader(_name);
}

GlShader::GlShader(GlShader&& other) noexcept : _name(std::exchange(other._name, 0)) {}

GlShader& GlShader::operator=(GlShader&& other) noexcept {
    if (this != &other) {
        if (_name != 0) glDeleteShader(_name);
        _name = std::exchange(other._name, 0);
    }
    return *this;
}

// ---- GlProgram ----------------------------------------------------------------------------

GlProgram GlProgram::compile(GlDevice& device, const ShaderSource& source, std::string& error) {
    return compile(device, source, device.dialect(), error);
}

GlProgram GlProgram::compile(GlDevice& device, const ShaderSource& source, GlslDialect dialect,
                             std::string& error) {
    error.clear();
    GlProgram p = link(device, source, dialect, error);
    if (p.valid()) return p;
    // The fallback gets its own error string, so the caller still reads why the requested source
    // failed.
    std::string fallback_error;
    p = link(device, fallback_source(), dialect, fallback_error);
    p._fallback = true;
    // The program keeps the name of the source that was asked for, not "fallback"; is_fallback()
    // tells the two apart. captures() is false here, because the built-in source captures nothing.
    p._source_name = source.name;
    return p;
}

GlProgram GlProgram::link(GlDevice& device, const ShaderSource& source, GlslDialect dialect,
                          std::string& error) {
    // Stays empty until linking has succeeded, so each early return hands back an invalid program.
    // The shader objects vs and fs delete themselves on every way out.
    GlProgram p;
    std::string log;
    GlShader vs = GlShader::compile(ShaderStage::Vertex, dialect, source.vertex, log);
    if (!vs.valid()) {
        error = source.name + ": Vertex-Shader: " + log;
        return p;
    }
    GlShader fs = GlShader::compile(ShaderStage::Fragment, dialect, source.fragment, log);
    if (!fs.valid()) {
        error = source.name + ": Fragment-Shader: " + log;
        return p;
    }
    const GLuint name = glCreateProgram();
    if (name == 0) {
        error = source.name + ": kein Programm zu bekommen";
        return p;
    }
    glAttachShader(name, vs.name());
    glAttachShader(name, fs.name());
    // Attribute locations take effect only at the next link, so this must come before
    // glLinkProgram. Giving each attribute its enum value as location makes the numbering the same
    // in every program linked here.
    for (int a = 0; a < VERTEX_ATTRIBUTE_COUNT; ++a) {
        glBindAttribLocation(name, static_cast<GLuint>(a),
                             vertex_attribute_name(static_cast<VertexAttribute>(a)));
    }
    // The captured outputs are also fixed at link time. Interleaved means they go into one buffer,
    // vertex by vertex, in the order of source.capture.
    if (!source.capture.empty()) {
        std::vector<const GLchar*> outputs;
        for (const std::string& c : source.capture) outputs.push_back(c.c_str());
        glTransformFeedbackVaryings(name, static_cast<GLsizei>(outputs.size()), outputs.data(), GL_INTERLEAVED_ATTRIBS);
    }
    glLinkProgram(name);
    GLint ok = GL_FALSE;
    glGetProgramiv(name, GL_LINK_STATUS, &ok);
    if (ok != GL_TRUE) {
        error = source.name + ": Linken: " + program_log(name);
        // p does not own the name yet, so the failed program has to be deleted by hand. It has not
        // been counted with note_resource() either.
        glDeleteProgram(name);
        return p;
    }
    // The program keeps its code; the shader objects are no longer needed.
    glDetachShader(name, vs.name());
    // Once detached, a shader is freed when vs or fs deletes it at the end of this function; an
    // attached one would live on as long as the program.
    glDetachShader(name, fs.name());
    // Device and name must be in place before read_uniforms(), which queries the program and binds
    // it through the device.
    p._device = &device;
    p._name = name;
    p._source_name = source.name;
    p._captures = !source.capture.empty();
    // Matched by the -1 in release(); only programs that linked are counted.
    device.note_resource(1, 0);
    p.read_uniforms();
    return p;
}

void GlProgram::read_uniforms() {
    GLint count = 0;
    GLint max_length = 0;
    glGetProgramiv(_name, GL_ACTIVE_UNIFORMS, &count);
    glGetProgramiv(_name, GL_ACTIVE_UNIFORM_MAX_LENGTH, &max_length);
    std::vector<GLchar> buffer(static_cast<std::size_t>(std::max(max_length, 1)));
    int next_unit = 0;
    for (GLint i = 0; i < count; ++i) {
        GLint size = 0;
        GLenum type = 0;
        GLsizei length = 0;
        glGetActiveUniform(_name, static_cast<GLuint>(i), max_length, &length, &size, &type,
                           buffer.data());
        std::string name(buffer.data(), static_cast<std::size_t>(length));
        const GLint location = glGetUniformLocation(_name, name.c_str());
        if (location < 0) continue;  // a member of a uniform block
        // GL lists an array under its first element: "u_lights[0]" with size 8 is stored as
        // "u_lights" with size 8. Members of struct arrays, such as "u_lights[0].color", do not
        // end in "[0]" and keep their full name.
        if (name.size() > 3 && name.ends_with("[0]")) name.resize(name.size() - 3);
        const UniformType t = uniform_type(type);
        _uniforms[name] = Uniform{location, t, size};
        _infos.push_back({name, t, size});
        if (is_sampler(t)) _sampler_units[name] = -1;
    }
    // The sort also settles the units, since the loop below walks the sorted list. With "u_albedo"
    // and a three-element "u_maps", the first gets unit 0 and the second units 1, 2 and 3.
    std::sort(_infos.begin(), _infos.end(),
              [](const UniformInfo& a, const UniformInfo& b) { return a.name < b.name; });
    // Units in the order the driver listed the samplers; one unit per sampler array element.
    for (const UniformInfo& info : _infos) {
        if (!is_sampler(info.type)) continue;
        std::vector<GLint> units(static_cast<std::size_t>(info.array_size));
        for (GLint& u : units) u = next_unit++;
        // glUniform writes to the current program, so this one must be bound first. In later
        // rounds the state cache skips the call.
        _device->state().use_program(_name);
        glUniform1iv(_uniforms[info.name].location, info.array_size, units.data());
        // For an array, only the first element's unit is remembered.
        _sampler_units[info.name] = units.front();
    }
}

GlProgram::~GlProgram() { release(); }

// The source is left with name 0 and no device, so its destructor does nothing and the resource
// count stays unchanged.
GlProgram::GlProgram(GlProgram&& o) noexcept
    : _device(std::exchange(o._device, nullptr)),
      _name(std::exchange(o._name, 0)),
      _fallback(std::exchange(o._fallback, false)),
      _captures(std::exchange(o._captures, false)),
      _source_name(std::move(o._source_name)),
      _uniforms(std::move(o._uniforms)),
      _sampler_units(std::move(o._sampler_units)),
      _infos(std::move(o._infos)) {}

GlProgram& GlProgram::operator=(GlProgram&& o) noexcept {
    if (this != &o) {
        // The program held so far must go before its name is overwritten, or nothing could delete
        // it any more.
        release();
        _device = std::exchange(o._device, nullptr);
        _name = std::exchange(o._name, 0);
        _fallback = std::exchange(o._fallback, false);
        _captures = std::exchange(o._captures, false);
        _source_name = std::move(o._source_name);
        _uniforms = std::move(o._uniforms);
        _sampler_units = std::move(o._sampler_units);
        _infos = std::move(o._infos);
    }
    return *this;
}

void GlProgram::release() {
    // An empty or moved-from program has no device, so nothing below may run for it.
    if (_name == 0) return;
    // A deleted program stays alive while it is current, and its name with it.
    if (_device->state().program() == _name) _device->state().use_program(0);
    glDeleteProgram(_name);
    _device->note_resource(-1, 0);
    _name = 0;
    _device = nullptr;
    _uniforms.clear();
    _sampler_units.clear();
    _infos.clear();
}

// Looks a name up in the table first and asks the driver only for array elements not seen before.
// The returned pointer survives later insertions, because an unordered_map does not move its
// elements when it grows; release() ends its life.
const GlProgram::Uniform* GlProgram::find(std::string_view name) {
    if (_name == 0) return nullptr;
    if (auto it = _uniforms.find(name); it != _uniforms.end()) {
        // A location of -1 marks a name that was looked up earlier and not found.
        return it->second.location >= 0 ? &it->second : nullptr;
    }
    // An array element the driver did not list: "u_lights[3]" of the array "u_lights".
    Uniform element;
    if (name.size() > 3 && name.back() == ']') {
        const std::size_t open = name.rfind('[');
        int index = -1;
        if (open != std::string_view::npos && open > 0) {
            const char* first = name.data() + open + 1;
            const char* last = name.data() + name.size() - 1;
            auto [end, ec] = std::from_chars(first, last, index);
            // The whole text between the brackets must be a number: "[3x]" and "[]" end up as -1,
            // like a negative index, and count as unknown.
            if (ec != std::errc() || end != last) index = -1;
        }
        auto base = index >= 0 ? _uniforms.find(name.substr(0, open)) : _uniforms.end();
        if (base != _uniforms.end() && base->second.location >= 0 && index < base->second.size) {
            element.location = glGetUniformLocation(_name, std::string(name).c_str());
            element.type = base->second.type;
            // What is left of the array from this element on. For "u_lights[3]" of 8 elements that
            // is 5, so prepare() accepts up to five values there and refuses six.
            element.size = base->second.size - index;
        }
    }
    // Misses are remembered too, so an unknown name costs the driver one question only.
    auto [it, inserted] = _uniforms.emplace(std::string(name), element);
    return it->second.location >= 0 ? &it->second : nullptr;
}

// All checks come before the bind, so a refused set leaves the current program as it was. Because
// a count below 1 is refused, the span setters can take v[0] once they hold a valid location.
int GlProgram::prepare(std::string_view name, UniformType want, int count) {
    const Uniform* u = find(name);
    if (u == nullptr || !accepts(u->type, want) || count < 1 || count > u->size) return -1;
    _device->state().use_program(_name);
    return u->location;
}

int GlProgram::location(std::string_view name) {
    const Uniform* u = find(name);
    return u != nullptr ? u->location : -1;
}

bool GlProgram::set(std::string_view name, float v) {
    const int loc = prepare(name, UniformType::Float, 1);
    if (loc >= 0) glUniform1f(loc, v);
    return loc >= 0;
}

bool GlProgram::set(std::string_view name, int v) {
    const int loc = prepare(name, UniformType::Int, 1);
    if (loc < 0) return false;
    glUniform1i(loc, v);
    // Keeps sampler_unit() in step when a sampler is set as a plain integer. Other integer
    // uniforms have no entry and are left out.
    if (auto it = _sampler_units.find(name); it != _sampler_units.end()) it->second = v;
    return true;
}

bool GlProgram::set(std::string_view name, const glm::vec2& v) {
    const int loc = prepare(name, UniformType::Vec2, 1);
    if (loc >= 0) glUniform2fv(loc, 1, glm::value_ptr(v));
    return loc >= 0;
}

bool GlProgram::set(std::string_view name, const glm::vec3& v) {
    const int loc = prepare(name, UniformType::Vec3, 1);
    if (loc >= 0) glUniform3fv(loc, 1, glm::value_ptr(v));
    return loc >= 0;
}

bool GlProgram::set(std::string_view name, const glm::vec4& v) {
    const int loc = prepare(name, UniformType::Vec4, 1);
    if (loc >= 0) glUniform4fv(loc, 1, glm::value_ptr(v));
    return loc >= 0;
}

bool GlProgram::set(std::string_view name, const glm::mat3& v) {
    const int loc = prepare(name, UniformType::Mat3, 1);
    // glm stores matrices column by column, as GL expects, so nothing is transposed.
    if (loc >= 0) glUniformMatrix3fv(loc, 1, GL_FALSE, glm::value_ptr(v));
    return loc >= 0;
}

bool GlProgram::set(std::string_view name, const glm::mat4& v) {
    const int loc = prepare(name, UniformType::Mat4, 1);
    if (loc >= 0) glUniformMatrix4fv(loc, 1, GL_FALSE, glm::value_ptr(v));
    return loc >= 0;
}

// The number of values is the count that prepare() checks against the elements left in the array;
// an empty span returns false.
bool GlProgram::set(std::string_view name, std::span<const float> v) {
    const int n = static_cast<int>(v.size());
    const int loc = prepare(name, UniformType::Float, n);
    if (loc >= 0) glUniform1fv(loc, n, v.data());
    return loc >= 0;
}

bool GlProgram::set(std::string_view name, std::span<const int> v) {
    const int n = static_cast<int>(v.size());
    const int loc = prepare(name, UniformType::Int, n);
    if (loc >= 0) glUniform1iv(loc, n, v.data());
    return loc >= 0;
}

bool GlProgram::set(std::string_view name, std::span<const glm::vec2> v) {
    const int n = static_cast<int>(v.size());
    const int loc = prepare(name, UniformType::Vec2, n);
    if (loc >= 0) glUniform2fv(loc, n, glm::value_ptr(v[0]));
    return loc >= 0;
}

bool GlProgram::set(std::string_view name, std::span<const glm::vec3> v) {
    const int n = static_cast<int>(v.size());
    const int loc = prepare(name, UniformType::Vec3, n);
    if (loc >= 0) glUniform3fv(loc, n, glm::value_ptr(v[0]));
    return loc >= 0;
}

bool GlProgram::set(std::string_view name, std::span<const glm::vec4> v) {
    const int n = static_cast<int>(v.size());
    const int loc = prepare(name, UniformType::Vec4, n);
    if (loc >= 0) glUniform4fv(loc, n, glm::value_ptr(v[0]));
    return loc >= 0;
}

bool GlProgram::set(std::string_view name, std::span<const glm::mat4> v) {
    const int n = static_cast<int>(v.size());
    const int loc = prepare(name, UniformType::Mat4, n);
    if (loc >= 0) glUniformMatrix4fv(loc, n, GL_FALSE, glm::value_ptr(v[0]));
    return loc >= 0;
}

int GlProgram::sampler_unit(std::string_view name) const {
    auto it = _sampler_units.find(name);
    return it != _sampler_units.end() ? it->second : -1;
}

// The upper limit keeps samplers off the unit that GlState::bind_texture_for_upload() binds to.
// The new unit is recorded by the integer setter.
bool GlProgram::set_sampler(std::string_view name, int unit) {
    auto it = _sampler_units.find(name);
    if (it == _sampler_units.end() || unit < 0 || unit >= GlState::UPLOAD_UNIT) return false;
    return set(name, unit);
}

// The binding is stored in the program object, so the program need not be current and the state
// cache is not involved.
bool GlProgram::bind_block(std::string_view block, int binding) {
    if (_name == 0 || binding < 0) return false;
    const GLuint index = glGetUniformBlockIndex(_name, std::string(block).c_str());
    if (index == GL_INVALID_INDEX) return false;
    glUniformBlockBinding(_name, index, static_cast<GLuint>(binding));
    return true;
}

int GlProgram::block_size(std::string_view block) const {
    if (_name == 0) return -1;
    const GLuint index = glGetUniformBlockIndex(_name, std::string(block).c_str());
    if (index == GL_INVALID_INDEX) return -1;
    GLint size = -1;
    glGetActiveUniformBlockiv(_name, index, GL_UNIFORM_BLOCK_DATA_SIZE, &size);
    return size;
}

}  // namespace fellnest
